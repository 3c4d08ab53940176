#include "app/widgets/WorkFolderLabel.h"

#include "app/widgets/TightLines.h"
#include "app/widgets/WorkFolderLines.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Where each place between the characters of a drawn line lies in the path, from the line's start
// to its end. The "…" that begins an elided second line stands for the path's hidden middle.
QList<qsizetype> pathIndices(const QString &path, const QStringList &lines, qsizetype line)
{
    const QString &drawn = lines[line];
    const qsizetype before = line == 0 ? 0 : lines[0].size();
    const bool elided = line > 0 && drawn != path.mid(before);
    const qsizetype tail = elided ? path.size() - (drawn.size() - 1) : before;
    QList<qsizetype> indices { before };
    for (qsizetype place = 1; place <= drawn.size(); ++place)
        indices.append(elided ? tail + place - 1 : before + place);
    return indices;
}

// One drawn line as QPainter::drawText sets it, to tell the x of each place between characters.
class MeasuredLine {
public:
    MeasuredLine(const QString &text, const QFont &font)
        : m_layout(text, font)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        m_line = m_layout.createLine();
        m_layout.endLayout();
    }

    int placeAt(qreal x) const { return m_line.xToCursor(x); }
    qreal x(int place) const { return m_line.cursorToX(place); }

private:
    QTextLayout m_layout;
    QTextLine m_line;
};

} // namespace

WorkFolderLabel::WorkFolderLabel(QWidget *parent)
    : QLabel(parent)
    , m_copy(new QAction(u"コピー(&C)"_s, this))
{
    // A folder name is never markup.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::IBeamCursor);
    m_copy->setEnabled(false);
    connect(m_copy, &QAction::triggered, this,
        [this] { QApplication::clipboard()->setText(selectedPath()); });
    auto *selectAll = new QAction(u"すべて選択(&A)"_s, this);
    connect(selectAll, &QAction::triggered, this, [this] { select(0, text().size()); });
    addActions({ m_copy, selectAll });
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void WorkFolderLabel::setCaption(const QString &caption)
{
    setText(caption);
    setToolTip(caption);
    setAccessibleDescription(caption);
    select(0, 0);
}

QStringList WorkFolderLabel::shownLines() const
{
    return workFolderLines(text(), QFontMetricsF(font()), contentsRect().width());
}

QString WorkFolderLabel::selectedPath() const
{
    const qsizetype start = std::min(m_anchor, m_end);
    return text().mid(start, std::max(m_anchor, m_end) - start);
}

void WorkFolderLabel::select(qsizetype anchor, qsizetype end)
{
    m_anchor = anchor;
    m_end = end;
    m_copy->setEnabled(anchor != end);
    update();
}

qsizetype WorkFolderLabel::pathIndexAt(const QPointF &point) const
{
    const QStringList lines = shownLines();
    if (lines.isEmpty())
        return 0;
    const TightLinesLayout laid
        = layOutTightLines(font(), lines, contentsRect(), devicePixelRatioF());
    // The lines part halfway between one's baseline and the next one's top.
    const qreal ascent = QFontMetricsF(laid.font).ascent();
    qsizetype line = 0;
    while (line + 1 < lines.size()
        && point.y() > (laid.baselines[line].y() + laid.baselines[line + 1].y() - ascent) / 2) {
        ++line;
    }
    const int place
        = MeasuredLine(lines[line], laid.font).placeAt(point.x() - laid.baselines[line].x());
    return pathIndices(text(), lines, line)[place];
}

void WorkFolderLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const auto group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QStringList lines = shownLines();
    const TightLinesLayout laid
        = layOutTightLines(font(), lines, contentsRect(), devicePixelRatioF());
    painter.setPen(palette().color(group, QPalette::WindowText));
    drawTightLines(painter, laid, lines);

    // The selection: highlighted behind the characters whose part of the path it takes, which
    // are drawn again in the highlight's text colour.
    const qsizetype start = std::min(m_anchor, m_end);
    const qsizetype end = std::max(m_anchor, m_end);
    if (start == end)
        return;
    const QFontMetricsF metrics(laid.font);
    QPainterPath selected;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QList<qsizetype> indices = pathIndices(text(), lines, line);
        int first = -1;
        int last = -1;
        for (int place = 0; place < lines[line].size(); ++place) {
            if (indices[place + 1] > start && indices[place] < end) {
                if (first < 0)
                    first = place;
                last = place + 1;
            }
        }
        if (first < 0)
            continue;
        const MeasuredLine measured(lines[line], laid.font);
        const QPointF baseline = laid.baselines[line];
        selected.addRect(
            QRectF(QPointF(baseline.x() + measured.x(first), baseline.y() - metrics.ascent()),
                QPointF(baseline.x() + measured.x(last), baseline.y() + metrics.descent())));
    }
    painter.setClipPath(selected);
    painter.fillPath(selected, palette().color(group, QPalette::Highlight));
    painter.setPen(palette().color(group, QPalette::HighlightedText));
    drawTightLines(painter, laid, lines);
}

void WorkFolderLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    const qsizetype index = pathIndexAt(event->position());
    select(index, index);
}

void WorkFolderLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QLabel::mouseMoveEvent(event);
    select(m_anchor, pathIndexAt(event->position()));
}

void WorkFolderLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseReleaseEvent(event);
    // Where the desktop has a selection of its own (X11), a middle click pastes it elsewhere.
    QClipboard *clipboard = QApplication::clipboard();
    if (clipboard->supportsSelection() && m_anchor != m_end)
        clipboard->setText(selectedPath(), QClipboard::Selection);
}

void WorkFolderLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseDoubleClickEvent(event);
    select(0, text().size());
}
