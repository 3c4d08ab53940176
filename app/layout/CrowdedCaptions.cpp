#include "app/layout/CrowdedCaptions.h"

#include "app/widgets/TightLines.h"
#include "app/widgets/WrappingCheckBox.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

namespace {

// Beyond this the font is too large for any fixed layout to matter.
constexpr double kLargestFactor = 4;
constexpr double kFactorStep = 0.001;

} // namespace

CrowdedCaptions::CrowdedCaptions(const QStyle &style, const QFont &font, qreal ratio)
    : m_style(style)
    , m_font(font)
    , m_ratio(ratio)
{
}

TwipsScale CrowdedCaptions::roomyScale(const TwipsScale &least) const
{
    for (double factor = least.factor(); factor < kLargestFactor; factor += kFactorStep) {
        const TwipsScale scale(factor);
        if (haveRoom(scale))
            return scale;
    }
    return TwipsScale(kLargestFactor);
}

bool CrowdedCaptions::haveRoom(const TwipsScale &scale) const
{
    for (const QList<Placed> &row : m_optionRows) {
        if (!optionsHaveRoom(scale, row))
            return false;
    }
    for (const Placed &box : m_checkBoxes) {
        if (!checkBoxHasRoom(scale, box))
            return false;
    }
    return true;
}

bool CrowdedCaptions::optionsHaveRoom(const TwipsScale &scale, const QList<Placed> &row) const
{
    const QFontMetricsF metrics(m_font);
    QStyleOptionButton option;
    option.fontMetrics = QFontMetrics(m_font);
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QRect place = scale.rect(row[i].place);
        option.rect = place;
        const QRect contents = m_style.subElementRect(QStyle::SE_RadioButtonContents, &option);
        const qreal captionEnd = contents.left() + metrics.horizontalAdvance(row[i].caption);
        if (captionEnd > place.left() + place.width())
            return false;
        if (i + 1 < row.size()) {
            option.rect = scale.rect(row[i + 1].place);
            const QRect next = m_style.subElementRect(QStyle::SE_RadioButtonIndicator, &option);
            if (captionEnd + kClearance > next.left())
                return false;
        }
    }
    return true;
}

bool CrowdedCaptions::checkBoxHasRoom(const TwipsScale &scale, const Placed &box) const
{
    QStyleOptionButton option;
    option.fontMetrics = QFontMetrics(m_font);
    option.rect = QRect(QPoint(), scale.rect(box.place).size());
    const QRect contents = m_style.subElementRect(QStyle::SE_CheckBoxContents, &option);
    const QStringList lines = WrappingCheckBox::captionLines(box.caption, m_font, contents.width());
    const QFontMetricsF metrics(m_font);
    for (const QString &line : lines) {
        if (metrics.horizontalAdvance(line) > contents.width())
            return false;
    }
    const int rows = int(std::floor((contents.top() + contents.height()) * m_ratio))
        - int(std::ceil(contents.top() * m_ratio));
    const int gap = int(std::floor(kClearance * m_ratio));
    return tightLinesHeight(m_font, lines, gap, m_ratio) <= rows;
}
