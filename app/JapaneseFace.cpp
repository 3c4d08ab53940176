#include "app/JapaneseFace.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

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
    if (isJapaneseFace(family))
        return font;
    const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
    for (const QString &face : kJapaneseFaces) {
        if (!installed.contains(face))
            continue;
        QFont withFace = font;
        withFace.setFamilies(hasKanji(family) ? QStringList { face } + font.families()
                                              : font.families() + QStringList { face });
        return withFace;
    }
    return font;
}
