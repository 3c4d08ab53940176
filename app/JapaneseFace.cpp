#include "app/JapaneseFace.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Linux's Japanese faces first, then Windows' interface faces.
const QStringList kJapaneseFaces { u"Noto Sans CJK JP"_s, u"Noto Sans JP"_s,
    u"Source Han Sans JP"_s, u"IPAexGothic"_s, u"IPAPGothic"_s, u"TakaoPGothic"_s, u"VL PGothic"_s,
    u"Yu Gothic UI"_s, u"Meiryo UI"_s, u"MS UI Gothic"_s };

bool isJapaneseFace(const QString &family)
{
    return kJapaneseFaces.contains(family) || family.endsWith(u" JP"_s);
}

bool hasKanji(const QString &family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    for (const auto system : { QFontDatabase::Japanese, QFontDatabase::SimplifiedChinese,
             QFontDatabase::TraditionalChinese, QFontDatabase::Korean }) {
        if (systems.contains(system))
            return true;
    }
    return false;
}

} // namespace

QFont withJapaneseFace(const QFont &font)
{
    const QString family = QFontInfo(font).family();
    const bool ownKanji = hasKanji(family);
    const QStringList families = font.families();
    // Already a Japanese face, or one behind a face without kanji.
    if (isJapaneseFace(family)
        || (!ownKanji && std::any_of(families.begin(), families.end(), isJapaneseFace)))
        return font;
    const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
    for (const QString &face : kJapaneseFaces) {
        if (!installed.contains(face))
            continue;
        QFont withFace = font;
        withFace.setFamilies(
            ownKanji ? QStringList { face } + families : families + QStringList { face });
        return withFace;
    }
    return font;
}
