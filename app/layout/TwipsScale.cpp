#include "app/layout/TwipsScale.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double kTwipsPerPixel = 15;
// The measured texts at Qt's own 9 pt font at 96 dpi (DejaVu Sans, its kanji and kana from
// Noto Sans CJK JP): their advances summed, and the height of their glyphs' outlines together.
constexpr double kReferenceAdvance = 930.5;
constexpr double kReferenceInkHeight = 12.5;

} // namespace

QStringList TwipsScale::measuredTexts()
{
    return { u"やり直し(R)"_s, u"終了(E)"_s, u"作業フォルダ"_s, u"設定(S)"_s, u"指定名付加"_s,
        u"対象位置"_s, u"．前"_s, u"前"_s, u"後"_s, u"付加(A)"_s, u"指定名変換"_s, u"大小区別"_s,
        u"変換(C)"_s, u"To"_s, u"指定範囲変換"_s, u"～"_s, u"変換(E)"_s, u"指定範囲削除"_s,
        u"削除開始位置"_s, u"削除(D)"_s, u"READY"_s };
}

TwipsScale TwipsScale::forTexts(const QFont &font)
{
    // The outlines rather than the hinted pixel boxes, whose rounding would swamp a small change.
    // Each character's outline once: loading an outline is the costly part, and a glyph's height
    // does not depend on its neighbours in these texts.
    const QFontMetricsF metrics(font);
    double advance = 0;
    QString characters;
    for (const QString &text : measuredTexts()) {
        advance += metrics.horizontalAdvance(text);
        for (const QChar character : text) {
            if (!characters.contains(character))
                characters += character;
        }
    }
    QPainterPath outlines;
    outlines.addText(0, 0, font, characters);
    const double inkHeight = outlines.boundingRect().height();
    return TwipsScale(
        std::max({ 1.0, advance / kReferenceAdvance, inkHeight / kReferenceInkHeight }));
}

int TwipsScale::pixels(int twips) const
{
    return int(std::lround(twips * m_factor / kTwipsPerPixel));
}

QRect TwipsScale::rect(int left, int top, int width, int height) const
{
    return QRect(QPoint(pixels(left), pixels(top)),
        QPoint(pixels(left + width) - 1, pixels(top + height) - 1));
}

QSize TwipsScale::size(int width, int height) const
{
    return QSize(pixels(width), pixels(height));
}
