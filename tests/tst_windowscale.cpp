// How the window draws at the screen's scale: every line of every frame and text field whole and
// of one weight, and the spinner's arrows as large as the window's scale makes the other controls.
// Real widgets, headless, grabbed as the screen shows them; run at each scale factor a desktop
// offers, from 100 to 200 %.
#include "app/widgets/CaptionFrame.h"
#include "tests/support/WindowInLook.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QFont pointSized(QFont font, int points)
{
    font.setPointSize(points);
    return font;
}

// The real window, built under the given style and point size.
class StyledWindow final : public WindowInLook {
public:
    StyledWindow(const QString &style, int points)
        : WindowInLook(pointSized(QApplication::font(), points), QStyleFactory::create(style))
    {
    }
};

// The screen pixels a control covers in a grab of its window, rounded as the toolkit rounds them.
QRect screenPixels(const QWidget *control, qreal ratio)
{
    const QPointF topLeft = QPointF(control->mapTo(control->window(), QPoint())) * ratio;
    const QPointF end = topLeft + QPointF(control->width(), control->height()) * ratio;
    return QRect(topLeft.toPoint(), end.toPoint() - QPoint(1, 1));
}

int difference(QRgb a, QRgb b)
{
    return std::max(
        { qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b)) });
}

// One edge of a control as a run of strips: at each place along the edge, the pixels across it,
// from outside the control inwards.
struct Edge {
    QString name;
    QList<QList<QRgb>> strips;
};

// The four edges of the control at pixels: each strip from the pixel outside to depth pixels
// inside (topDepth at the top, where a frame's line runs through its caption), skipping corner
// pixels at the ends, the top's first captionEnd pixels and the sides' first topBand.
QList<Edge> edgesOf(const QImage &grab, const QRect &pixels, int corner, int depth, int topDepth,
    int topBand, int captionEnd)
{
    const auto strip = [&](QPoint outside, QPoint inwards, int length) {
        QList<QRgb> pixelsAcross;
        for (int i = 0; i < length; ++i)
            pixelsAcross.append(grab.pixel(outside + i * inwards));
        return pixelsAcross;
    };
    Edge top { u"top"_s, {} }, bottom { u"bottom"_s, {} }, left { u"left"_s, {} },
        right { u"right"_s, {} };
    for (int x = pixels.left() + corner; x <= pixels.right() - corner; ++x) {
        if (x >= pixels.left() + captionEnd)
            top.strips.append(strip({ x, pixels.top() - 1 }, { 0, 1 }, topDepth + 1));
        bottom.strips.append(strip({ x, pixels.bottom() + 1 }, { 0, -1 }, depth + 1));
    }
    for (int y = pixels.top() + topBand + corner; y <= pixels.bottom() - corner; ++y) {
        left.strips.append(strip({ pixels.left() - 1, y }, { 1, 0 }, depth + 1));
        right.strips.append(strip({ pixels.right() + 1, y }, { -1, 0 }, depth + 1));
    }
    return { top, bottom, left, right };
}

// Where an edge is not drawn alike all along (a line broken or missing in places), or has no line
// at all; empty when it is whole.
QString brokenAt(const Edge &edge)
{
    if (edge.strips.size() < 2)
        return edge.name + u" edge too short to tell"_s;
    const QList<QRgb> &first = edge.strips.constFirst();
    for (qsizetype i = 1; i < edge.strips.size(); ++i) {
        for (qsizetype j = 0; j < first.size(); ++j) {
            if (difference(first[j], edge.strips[i][j]) > 8)
                return u"%1 edge differs %2 px along it"_s.arg(edge.name).arg(i);
        }
    }
    const auto [lightest, darkest] = std::minmax_element(
        first.begin(), first.end(), [](QRgb a, QRgb b) { return qGray(a) > qGray(b); });
    if (difference(*lightest, *darkest) <= 8)
        return edge.name + u" edge has no line"_s;
    return {};
}

// An edge's darkest line: its colour and how many pixels across the edge show it.
struct Line {
    int grey = 0;
    int pixels = 0;
    bool operator==(const Line &) const = default;
    QString text() const { return u"%1 px of grey %2"_s.arg(pixels).arg(grey); }
};

Line lineOf(const Edge &edge)
{
    if (edge.strips.isEmpty())
        return {};
    const QList<QRgb> &strip = edge.strips.constFirst();
    const QRgb darkest = *std::min_element(
        strip.begin(), strip.end(), [](QRgb a, QRgb b) { return qGray(a) < qGray(b); });
    return { qGray(darkest), int(std::count_if(strip.begin(), strip.end(), [darkest](QRgb pixel) {
                return difference(pixel, darkest) <= 8;
            })) };
}

// The styles a desktop draws the window with: Fusion on Linux, Windows' classic style and, where
// it is built, its current one.
QStringList styles()
{
    QStringList available;
    for (const QString &style : { u"Fusion"_s, u"Windows"_s, u"windowsvista"_s }) {
        if (QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
            available.append(style);
    }
    return available;
}

// The mark a button draws, in screen pixels: within its border of two pixels at 100 %, the
// bounding box of the pixels closer to the darkest colour there than to the lightest.
QSize markOf(QWidget *button)
{
    const QImage grab = button->grab().toImage();
    const int border = 2 * int(std::ceil(grab.devicePixelRatio()));
    const QImage image
        = grab.copy(border, border, grab.width() - 2 * border, grab.height() - 2 * border);
    int darkest = 255, lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
            lightest = std::max(lightest, qGray(image.pixel(x, y)));
        }
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < (darkest + lightest) / 2)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.size();
}

} // namespace

class WindowScaleTest : public QObject {
    Q_OBJECT

private slots:
    void linesWhole_data();
    void linesWhole();
    void spinnerArrowsGrow_data();
    void spinnerArrowsGrow();
};

// The frames' lines and the text fields'.
void WindowScaleTest::linesWhole_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("fields");
    for (const QString &style : styles()) {
        QTest::addRow("%s, frames", qPrintable(style)) << style << false;
        QTest::addRow("%s, text fields", qPrintable(style)) << style << true;
    }
}

// Every edge of every frame (or text field) is drawn whole, alike all along, and of one weight: a
// frame's the same on all four sides and in every frame, a text field's each side as in every
// other field (a sunken field's lower sides are light, its upper ones dark). A field's top edge
// is left out, as the labels that name the fields stand over it.
void WindowScaleTest::linesWhole()
{
    QFETCH(QString, style);
    QFETCH(bool, fields);
    StyledWindow w(style, QApplication::font().pointSize());
    const qreal ratio = w.window().devicePixelRatioF();
    const QImage grab = w.window().grab().toImage();
    const int unit = int(std::ceil(ratio));
    QList<QWidget *> controls;
    for (QWidget *control : w.window().findChildren<QWidget *>()) {
        if (fields ? qobject_cast<QLineEdit *>(control) != nullptr
                   : qobject_cast<CaptionFrame *>(control) != nullptr)
            controls.append(control);
    }
    QCOMPARE(controls.size(), fields ? 7 : 8);
    QStringList faults;
    // The frames by the width of their lines (their colours differ as they lie one in another),
    // each side of the text fields by its line.
    QMap<QString, QMap<QString, QStringList>> byLine;
    for (QWidget *control : controls) {
        const auto *frame = qobject_cast<CaptionFrame *>(control);
        // A frame's top line runs through the middle of its caption's band, from the caption's end.
        int band = 0;
        int captionEnd = 0;
        if (frame) {
            const QRect area = frame->captionArea();
            band = int(std::ceil(area.height() * ratio));
            if (!frame->title().isEmpty()) {
                captionEnd = int(std::ceil(
                    (area.left() + QFontMetrics(frame->font()).horizontalAdvance(frame->title())
                        + 4)
                    * ratio));
            }
        }
        // Past the rounded corners: a frame's drawn in whole pixels of the scale rounded.
        const int corner = frame ? 6 * int(std::lround(ratio)) + 2 : 3 * unit;
        // Across a frame's lines and their shading; short of a field's text.
        const int depth = (frame ? 3 : 2) * unit;
        QList<Line> lines;
        QStringList described;
        for (const Edge &edge : edgesOf(grab, screenPixels(control, ratio), corner, depth,
                 band / 2 + 2 * unit, band, captionEnd)) {
            if (!frame && edge.name == u"top")
                continue;
            const QString broken = brokenAt(edge);
            if (!broken.isEmpty())
                faults.append(control->objectName() + u": "_s + broken);
            lines.append(lineOf(edge));
            described.append(edge.name + u" "_s + lines.back().text());
            if (!frame)
                byLine[u"text fields' "_s + edge.name][lines.back().text()].append(
                    control->objectName());
        }
        if (!frame)
            continue;
        if (std::count(lines.begin(), lines.end(), lines.front()) != lines.size())
            faults.append(control->objectName() + u": lines of "_s + described.join(u", "_s));
        byLine[u"frames"_s][u"%1 px"_s.arg(lines.front().pixels)].append(control->objectName());
    }
    for (auto kind = byLine.cbegin(); kind != byLine.cend(); ++kind) {
        if (kind->size() > 1) {
            QStringList groups;
            for (auto it = kind->cbegin(); it != kind->cend(); ++it)
                groups.append(it.key() + u": "_s + it.value().join(u" "_s));
            faults.append(kind.key() + u" of different weights: "_s + groups.join(u"; "_s));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
}

void WindowScaleTest::spinnerArrowsGrow_data()
{
    QTest::addColumn<QString>("style");
    for (const QString &style : styles())
        QTest::newRow(qPrintable(style)) << style;
}

// The spinner's arrows grow with the window's scale as a larger font sets it: each arrow and the
// mark drawn on it at least as much larger as the window is, give or take the rounding of two
// pixels at 100 %.
void WindowScaleTest::spinnerArrowsGrow()
{
    QFETCH(QString, style);
    struct Look {
        int windowWidth;
        QList<QSize> arrows;
        QList<QSize> marks;
    };
    const auto measure = [&style](int points) {
        StyledWindow w(style, points);
        Look look { w.window().width(), {}, {} };
        for (QToolButton *arrow : w.find(u"updBtn"_s)->findChildren<QToolButton *>()) {
            look.arrows.append(arrow->size());
            look.marks.append(markOf(arrow));
        }
        return look;
    };
    const Look small = measure(9);
    const Look large = measure(12);
    const double grown = double(large.windowWidth) / small.windowWidth;
    QVERIFY2(grown > 1.2, qPrintable(QString::number(grown)));
    QCOMPARE(small.arrows.size(), 2);
    QCOMPARE(large.arrows.size(), 2);
    const qreal ratio = qApp->devicePixelRatio();
    const auto atLeastGrown = [grown](QSize before, QSize after, qreal pixel) {
        return after.width() >= before.width() * grown - 2 * pixel
            && after.height() >= before.height() * grown - 2 * pixel;
    };
    for (int i = 0; i < 2; ++i) {
        const QString sizes = u"arrow %1x%2 to %3x%4, its mark %5x%6 to %7x%8, window %9 times"_s
                                  .arg(small.arrows[i].width())
                                  .arg(small.arrows[i].height())
                                  .arg(large.arrows[i].width())
                                  .arg(large.arrows[i].height())
                                  .arg(small.marks[i].width())
                                  .arg(small.marks[i].height())
                                  .arg(large.marks[i].width())
                                  .arg(large.marks[i].height())
                                  .arg(grown);
        QVERIFY2(atLeastGrown(small.arrows[i], large.arrows[i], 1), qPrintable(sizes));
        QVERIFY2(atLeastGrown(small.marks[i], large.marks[i], ratio), qPrintable(sizes));
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Unlike Qt Test's own start, at the fonts' resolution, as the program runs: some styles size
    // what they draw by it.
    WindowScaleTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_windowscale.moc"
