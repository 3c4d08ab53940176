#include "app/widgets/WorkFolderLines.h"

#include "platform/FileNames.h"

#include <QFontMetricsF>

using namespace Qt::StringLiterals;

namespace {

const QString kEllipsis = u"…"_s;

// Whether cutting text at index would split a character in two.
bool splitsCharacter(const QString &text, qsizetype index)
{
    return index > 0 && index < text.size() && text[index].isLowSurrogate();
}

// The longest beginning of text that fits width. With atSeparator it must end after a separator
// (empty when none does); otherwise it does so when that keeps at least half of it.
QString fittingStart(
    const QString &text, const QFontMetricsF &metrics, qreal width, bool atSeparator)
{
    qsizetype fits = 0;
    qsizetype fitsAtSeparator = 0;
    for (qsizetype end = 1; end <= text.size(); ++end) {
        if (splitsCharacter(text, end))
            continue;
        if (metrics.horizontalAdvance(text.left(end)) > width)
            break;
        fits = end;
        if (isPathSeparator(text[end - 1]))
            fitsAtSeparator = end;
    }
    return text.left(atSeparator || 2 * fitsAtSeparator >= fits ? fitsAtSeparator : fits);
}

// The longest end of text that fits width behind prefix, starting at a separator when that keeps
// at least half of it.
QString fittingEnd(
    const QString &text, const QString &prefix, const QFontMetricsF &metrics, qreal width)
{
    qsizetype fits = text.size();
    qsizetype fitsAtSeparator = text.size();
    for (qsizetype start = text.size() - 1; start >= 0; --start) {
        if (splitsCharacter(text, start))
            continue;
        if (metrics.horizontalAdvance(prefix + text.mid(start)) > width)
            break;
        fits = start;
        if (isPathSeparator(text[start]))
            fitsAtSeparator = start;
    }
    return text.mid(
        2 * (text.size() - fitsAtSeparator) >= text.size() - fits ? fitsAtSeparator : fits);
}

} // namespace

QStringList workFolderLines(const QString &path, const QFontMetricsF &metrics, qreal width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return { path };
    const QString first = fittingStart(path, metrics, width, true);
    const QString rest = path.mid(first.size());
    if (!first.isEmpty() && metrics.horizontalAdvance(rest) <= width)
        return { first, rest };
    const QString start = fittingStart(path, metrics, width, false);
    return { start, kEllipsis + fittingEnd(path.mid(start.size()), kEllipsis, metrics, width) };
}
