// How the window draws at the desktop's font and style: every caption whole inside its control
// and clear of its neighbours, nothing drawn across a neighbour or a frame's border, kanji in
// their Japanese forms, the window's size, and what assistive tools are told. Real widgets,
// headless; run at Qt's own scale, at a scale factor of 2 and, on Linux, under a Chinese locale.
#include "app/QtJapanese.h"
#include "app/frmMain.h"
#include "app/layout/TwipsScale.h"
#include "app/widgets/CaptionFrame.h"
#include "app/widgets/WorkFolderLabel.h"
#include "settings/ProgramPlaces.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowInLook.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// Fusion with the larger check and option indicators and spacing of some desktop styles.
class WideIndicatorStyle final : public QProxyStyle {
public:
    WideIndicatorStyle()
        : QProxyStyle(u"Fusion"_s)
    {
    }
    int pixelMetric(
        PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return 20;
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
            return 6;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// The style that a window test names: one of QStyleFactory's, "wide indicators", or none (empty).
QStyle *lookStyle(const QString &style)
{
    if (style == u"wide indicators")
        return new WideIndicatorStyle;
    return style.isEmpty() ? nullptr : QStyleFactory::create(style);
}

// The window at a given application font, built as the program builds it.
class WindowAtFont final : public WindowInLook {
public:
    // style names one of QStyleFactory's, or "wide indicators"; empty keeps the application's.
    explicit WindowAtFont(const QFont &font, const QString &style = {})
        : WindowInLook(font, lookStyle(style))
    {
    }

    // The controls a user sees, each with its container (the window or a frame).
    QList<QWidget *> controls() const
    {
        QList<QWidget *> shown;
        for (QWidget *widget : window().findChildren<QWidget *>()) {
            if (!widget->objectName().isEmpty() && widget->isVisible())
                shown.append(widget);
        }
        return shown;
    }
};

// The caption as drawn: without the access-key mark.
QString drawnCaption(const QString &caption)
{
    QString text = caption;
    return text.replace(u"&"_s, QString());
}

// The pixels a widget paints, its children included or not, in device pixels of its own.
QImage drawnPixels(QWidget *widget, bool withChildren)
{
    const qreal ratio = widget->devicePixelRatioF();
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // A masked widget is drawn from the corner of its mask.
    const QPoint corner
        = widget->mask().isEmpty() ? QPoint() : widget->mask().boundingRect().topLeft();
    widget->render(
        &image, corner, QRegion(), withChildren ? QWidget::DrawChildren : QWidget::RenderFlags());
    return image;
}

// What a frame paints of its border and caption: a style may fill the frame's inside too, and
// that fill, as it is at the frame's middle, is left out.
QImage borderOf(QWidget *frame)
{
    QImage image = drawnPixels(frame, false);
    const QRgb fill = image.pixel(image.width() / 2, image.height() / 2);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == fill)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return image;
}

bool painted(const QImage &image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height()
        && qAlpha(image.pixel(x, y)) > 0;
}

// A pixel that both paint, with the second image placed at offset (device pixels) in the first,
// and reach extra pixels around every pixel of the first; as "x,y" or empty when none.
QString firstShared(const QImage &first, const QImage &second, QPoint offset, int reach)
{
    for (int y = 0; y < second.height(); ++y) {
        for (int x = 0; x < second.width(); ++x) {
            if (!painted(second, x, y))
                continue;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (painted(first, offset.x() + x + dx, offset.y() + y + dy))
                        return u"%1,%2"_s.arg(offset.x() + x).arg(offset.y() + y);
                }
            }
        }
    }
    return {};
}

// The pixels that differ clearly between two images of one control.
int changedPixels(const QImage &before, const QImage &after)
{
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QColor a = before.pixelColor(x, y);
            const QColor b = after.pixelColor(x, y);
            const int difference = std::max({ qAbs(a.red() - b.red()), qAbs(a.green() - b.green()),
                qAbs(a.blue() - b.blue()), qAbs(a.alpha() - b.alpha()) });
            changed += difference >= 64;
        }
    }
    return changed;
}

// The ink of what widget draws: the summed alpha of its pixels.
qint64 inkOf(QWidget *widget)
{
    const QImage image = drawnPixels(widget, true);
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y));
    }
    return ink;
}

// Whether widget loses glyphs at its top or bottom edge: it leaves less ink than when it is
// given three times its height.
bool cutAtTopOrBottom(QWidget *widget)
{
    const QSize size = widget->size();
    const qint64 ink = inkOf(widget);
    widget->resize(size.width(), size.height() * 3);
    const qint64 roomy = inkOf(widget);
    widget->resize(size);
    return ink < roomy * 0.98;
}

// Where the style draws a button's caption.
QRect captionContents(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    return button->style()->subElementRect(element, &option, button);
}

// What fails to fit when caption is drawn in area on one line, or (wrapping) on as many lines
// as the width needs, which must each fit its width; empty when it fits. Whether wrapped lines
// fit the height is told by their pixels (see cutAtTopOrBottom).
QString captionMisfit(const QFont &font, const QString &caption, const QRect &area, bool wrapping)
{
    const QFontMetricsF metrics(font);
    if (!wrapping) {
        const QSizeF size = metrics.boundingRect(caption).size();
        if (size.width() > area.width() || size.height() > area.height() + 0.5) {
            return u"%1x%2 px in %3x%4"_s.arg(size.width())
                .arg(size.height())
                .arg(area.width())
                .arg(area.height());
        }
        return {};
    }
    QTextLayout layout(caption, font);
    QTextOption wrapAnywhere;
    wrapAnywhere.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapAnywhere);
    layout.beginLayout();
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest > area.width() ? u"a line %1 px wide in %2"_s.arg(widest).arg(area.width())
                                 : QString();
}

// What fails to fit when text is drawn in a line of the given width; empty when it fits.
QString widthMisfit(const QFont &font, const QString &text, int width)
{
    const qreal needed = QFontMetricsF(font).horizontalAdvance(text);
    return needed > width ? u"%1 px wide in %2"_s.arg(needed).arg(width) : QString();
}

// 直 as font draws it: its forms differ between Japanese and Chinese faces.
QImage drawnKanji(const QFont &font)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QPointF(8, 48), u"直"_s);
    return image;
}

QFont fontAt(const QString &family, int points)
{
    QFont font = QApplication::font();
    if (!family.isEmpty())
        font.setFamilies({ family });
    font.setPointSize(points);
    return font;
}

} // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void windowSize_data() { fonts(); }
    void windowSize();
    void captionsFit_data() { fonts(); }
    void captionsFit();
    void nothingCrosses_data() { fonts(); }
    void nothingCrosses();
    void crowdedCaptionsClear_data() { fonts(); }
    void crowdedCaptionsClear();
    void japaneseGlyphForms_data() { fonts(); }
    void japaneseGlyphForms();
    void desktopFaceKanjiForms_data();
    void desktopFaceKanjiForms();
    void workFolderLabel_data();
    void workFolderLabel();
    void workFolderSelectedByMouse_data();
    void workFolderSelectedByMouse();
    void messageBoxes_data();
    void messageBoxes();
    void focusVisible();
    void accessibility();
    void qtTextsInJapanese();

private:
    void fonts();
};

// Qt's own family at the sizes desktops use, and a Japanese desktop's family, whose line spacing
// is taller than its glyphs need. At 9 pt both come out at the layout's own size, 7650 by 6345
// twips at 15 to a pixel, within 2 % (the case boxes' two lines need a little more at Qt's 9 pt).
// The same under Windows' own style, and under a style with wider indicators, which needs more.
void WindowLayoutTest::fonts()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QSize>("near"); // the size within 2 %, or none
    QTest::addColumn<QString>("style"); // empty: Fusion, the headless platform's
    for (const QString &family : { QString(), u"Noto Sans CJK JP"_s }) {
        const QString name = family.isEmpty() ? u"Qt's font"_s : family;
        for (int points : { 9, 10, 11, 12 }) {
            QTest::addRow("%s, %d pt", qPrintable(name), points)
                << family << points << (points == 9 ? QSize(510, 423) : QSize()) << QString();
        }
    }
    for (int points : { 9, 12 }) {
        QTest::addRow("Noto Sans CJK JP, %d pt, Windows' style", points)
            << u"Noto Sans CJK JP"_s << points << (points == 9 ? QSize(510, 423) : QSize())
            << u"Windows"_s;
        QTest::addRow("Noto Sans CJK JP, %d pt, wide indicators", points)
            << u"Noto Sans CJK JP"_s << points << QSize() << u"wide indicators"_s;
    }
}

// The window's size is fixed, and it fits a 1366 by 768 screen's work area beside a 48 px panel
// with its title bar, allowed two lines of the font. Its glyphs grow with the font's pixel size,
// and so does the window: it is at least the layout's size in proportion to that size, however
// little the advances of a hinted font grow.
void WindowLayoutTest::windowSize()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QSize, near);
    QFETCH(QString, style);

    const WindowAtFont w(fontAt(family, points), style);
    const QSize size = w.window().size();
    QCOMPARE(w.window().minimumSize(), w.window().maximumSize());
    QCOMPARE(size, w.window().minimumSize());
    QVERIFY(size.width() >= 510 && size.height() >= 423);
    // The font's size in whole pixels, as the toolkit draws it: 12 at 9 pt.
    const int pixels = QFontInfo(w.window().font()).pixelSize();
    const QSize proportional(510 * pixels / 12, 423 * pixels / 12);
    QVERIFY2(size.width() >= proportional.width() && size.height() >= proportional.height(),
        qPrintable(u"%1x%2 at %3 px"_s.arg(size.width()).arg(size.height()).arg(pixels)));
    if (near.isValid()) {
        QVERIFY2(size.width() <= near.width() * 1.02 && size.height() <= near.height() * 1.02,
            qPrintable(u"%1x%2"_s.arg(size.width()).arg(size.height())));
    }
    const int titleBar = 2 * QFontMetrics(w.window().font()).height();
    QVERIFY2(size.width() <= 1366 && size.height() + titleBar <= 768 - 48,
        qPrintable(u"%1x%2"_s.arg(size.width()).arg(size.height())));
    // One factor for both sides: the window keeps its shape.
    QVERIFY(qAbs(size.width() * 423.0 / (size.height() * 510.0) - 1) < 0.01);
}

// Every caption, without its access-key mark, fits inside the area where its control draws it.
void WindowLayoutTest::captionsFit()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, style);

    const WindowAtFont w(fontAt(family, points), style);
    const QStringList measured = TwipsScale::measuredTexts();
    QStringList misfits;
    int checked = 0;
    for (QWidget *control : w.controls()) {
        QString misfit;
        if (const auto *frame = qobject_cast<CaptionFrame *>(control)) {
            // The frame sets its caption's band by the glyphs themselves: only the width can fail.
            const QRect area = frame->captionArea();
            misfit = widthMisfit(frame->font(), frame->title(), area.width());
            if (!frame->rect().contains(area))
                misfit += u"caption area outside the frame"_s;
        } else if (const auto *button = qobject_cast<QAbstractButton *>(control)) {
            misfit = captionMisfit(button->font(), drawnCaption(button->text()),
                captionContents(button), qobject_cast<const QCheckBox *>(button) != nullptr);
        } else if (const auto *label = qobject_cast<QLabel *>(control);
                   label && !qobject_cast<WorkFolderLabel *>(control)) {
            // A label's glyphs may stand in a line taller than the label: what counts is that
            // none is cut, which nothingCrosses checks by its pixels.
            misfit = widthMisfit(label->font(), label->text(), label->contentsRect().width());
        } else {
            continue;
        }
        ++checked;
        // The texts that set the window's scale are the ones it shows.
        const QString caption = drawnCaption(control->property("title").isValid()
                ? control->property("title").toString()
                : control->property("text").toString());
        if (!caption.isEmpty() && !measured.contains(caption))
            misfit += u" not among the measured texts"_s;
        if (!misfit.isEmpty())
            misfits.append(control->objectName() + u": "_s + misfit);
    }
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u"; "_s)));
    QCOMPARE(checked, 26);
}

// No control paints across what a sibling paints, none touches the border or caption of its
// frame, and no caption of several lines or in a low label is cut at its top or bottom.
void WindowLayoutTest::nothingCrosses()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, style);

    const WindowAtFont w(fontAt(family, points), style);
    const qreal ratio = w.window().devicePixelRatioF();
    const auto devicePos = [ratio](const QWidget *widget) { return (widget->pos() * ratio); };
    const QList<QWidget *> controls = w.controls();
    QHash<QWidget *, QImage> drawn;
    for (QWidget *control : controls)
        drawn.insert(control, drawnPixels(control, true));

    QStringList faults;
    for (QWidget *control : controls) {
        QWidget *container = control->parentWidget();
        for (QWidget *sibling : controls) {
            if (sibling->parentWidget() != container
                || controls.indexOf(sibling) >= controls.indexOf(control))
                continue;
            const QString shared = firstShared(
                drawn[sibling], drawn[control], devicePos(control) - devicePos(sibling), 0);
            if (!shared.isEmpty()) {
                faults.append(control->objectName() + u" crosses "_s + sibling->objectName()
                    + u" at "_s + shared);
            }
        }
        if (qobject_cast<CaptionFrame *>(container)) {
            const QString shared = firstShared(
                borderOf(container), drawn[control], devicePos(control), int(std::ceil(ratio)));
            if (!shared.isEmpty()) {
                faults.append(control->objectName() + u" touches the border of "_s
                    + container->objectName() + u" at "_s + shared);
            }
        }
        if (qobject_cast<QLabel *>(control) || qobject_cast<QCheckBox *>(control)
            || qobject_cast<QRadioButton *>(control)) {
            if (cutAtTopOrBottom(control))
                faults.append(control->objectName() + u" is cut at its top or bottom"_s);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
}

// The captions closest to their neighbours keep at least 2 px (at scale 1) clear, as drawn: an
// option's caption from the next option's circle, a case box's two lines from each other.
void WindowLayoutTest::crowdedCaptionsClear()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, style);

    const WindowAtFont w(fontAt(family, points), style);
    const qreal ratio = w.window().devicePixelRatioF();
    const int clearance = int(std::floor(2 * ratio));
    // The painted columns or rows of a control's image from start on, as a list of flags.
    const auto paintedAlong = [](const QImage &image, bool columns, int from) {
        QList<bool> painted(columns ? image.width() : image.height(), false);
        for (int y = columns ? 0 : from; y < image.height(); ++y) {
            for (int x = columns ? from : 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0)
                    painted[columns ? x : y] = true;
            }
        }
        return painted;
    };
    QStringList faults;
    for (const QString &group : { u"Frame1(0)"_s, u"Frame1(1)"_s }) {
        QList<QRadioButton *> row = w.find(group)->findChildren<QRadioButton *>();
        std::sort(row.begin(), row.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
        for (qsizetype i = 0; i + 1 < row.size(); ++i) {
            const QList<bool> caption = paintedAlong(
                drawnPixels(row[i], false), true, int(captionContents(row[i]).left() * ratio));
            const QList<bool> next = paintedAlong(drawnPixels(row[i + 1], false), true, 0);
            const qreal captionEnd = row[i]->x() * ratio + caption.lastIndexOf(true) + 1;
            const qreal circleStart = row[i + 1]->x() * ratio + next.indexOf(true);
            if (circleStart - captionEnd < clearance) {
                faults.append(u"%1 ends %2 px before the circle of %3"_s.arg(row[i]->objectName())
                                  .arg(circleStart - captionEnd)
                                  .arg(row[i + 1]->objectName()));
            }
        }
    }
    for (const QString &name : { u"chkStr1"_s, u"chkStr2"_s }) {
        auto *box = w.find<QCheckBox>(name);
        QImage image = drawnPixels(box, false);
        // Only the caption's columns.
        const int captionLeft = int(std::ceil(captionContents(box).left() * ratio));
        image = image.copy(captionLeft, 0, image.width() - captionLeft, image.height());
        const QList<bool> rows = paintedAlong(image, false, 0);
        const qsizetype first = rows.indexOf(true);
        const qsizetype last = rows.lastIndexOf(true);
        int widestGap = 0;
        for (qsizetype y = first, gap = 0; y <= last; ++y) {
            gap = rows[y] ? 0 : gap + 1;
            widestGap = std::max(widestGap, int(gap));
        }
        if (widestGap < clearance)
            faults.append(u"%1: %2 px between its lines"_s.arg(name).arg(widestGap));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
}

// Kanji come out in their Japanese forms whatever the locale (the suite runs under a Chinese one
// too, where the system's fallback face is Chinese): 直, whose forms differ, as the window's font
// draws it is Noto Sans CJK JP's, not Noto Sans CJK SC's.
void WindowLayoutTest::japaneseGlyphForms()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, style);

    const WindowAtFont w(fontAt(family, points), style);
    const QFont windowFont = w.find(u"Frame7"_s)->font();
    QFont japanese = windowFont;
    japanese.setFamilies({ u"Noto Sans CJK JP"_s });
    QFont chinese = windowFont;
    chinese.setFamilies({ u"Noto Sans CJK SC"_s });
    QVERIFY(drawnKanji(japanese) != drawnKanji(chinese));
    QVERIFY2(drawnKanji(windowFont) == drawnKanji(japanese), qPrintable(windowFont.toString()));
}

// The desktop's own face: a Chinese one gets a Japanese face in front for its kanji, and a
// Japanese one that the program does not list by name keeps its own.
void WindowLayoutTest::desktopFaceKanjiForms_data()
{
    QTest::addColumn<QString>("family"); // the desktop's
    QTest::addColumn<QString>("drawnBy"); // the face whose 直 the window draws
    QTest::addColumn<QString>("notBy"); // a face whose 直 differs from it
    QTest::newRow("Chinese face") << u"Noto Sans CJK SC"_s << u"Noto Sans CJK JP"_s
                                  << u"Noto Sans CJK SC"_s;
    QTest::newRow("Japanese face beyond the list")
        << u"Noto Serif CJK JP"_s << u"Noto Serif CJK JP"_s << u"Noto Sans CJK JP"_s;
}

void WindowLayoutTest::desktopFaceKanjiForms()
{
    QFETCH(QString, family);
    QFETCH(QString, drawnBy);
    QFETCH(QString, notBy);
    for (const QString &face : { family, drawnBy, notBy }) {
        if (!QFontDatabase::hasFamily(face))
            QSKIP(qPrintable(face + u" is not installed"_s));
    }

    const WindowAtFont w(fontAt(family, 9));
    const QFont windowFont = w.find(u"Frame7"_s)->font();
    QFont expected = windowFont;
    expected.setFamilies({ drawnBy });
    QFont other = windowFont;
    other.setFamilies({ notBy });
    QVERIFY(drawnKanji(expected) != drawnKanji(other));
    QVERIFY2(drawnKanji(windowFont) == drawnKanji(expected), qPrintable(windowFont.toString()));
}

// The work-folder label shows the whole path on two lines when it fits, broken after a
// separator, and otherwise both its ends; the caption, tooltip and description hold it whole.
void WindowLayoutTest::workFolderLabel_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown"); // "one line", "two lines" or "both ends"

    QTest::newRow("short: one line") << u"/home/mika/写真/2026/"_s << u"one line"_s;
    QTest::newRow("two lines, underscores in the second")
        << u"/home/mika/写真/2026/家族旅行_沖縄/first_day_photos/"_s << u"two lines"_s;
    QTest::newRow("too long: both ends")
        << u"/home/mika/ドキュメント/プロジェクト/2026年度/お客様から届いた資料/打ち合わせ記録/"
           u"写真/サブフォルダ/"_s
        << u"both ends"_s;
    QTest::newRow("one long name") << u"/"_s + QString(120, u'x') + u"/"_s << u"both ends"_s;
    QTest::newRow("characters outside the basic plane are never split")
        << u"/home/"_s + u"\U0001F4F7"_s.repeated(60) + u"/"_s << u"both ends"_s;
}

void WindowLayoutTest::workFolderLabel()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);

    const WindowAtFont w(QApplication::font());
    auto *label = w.find<WorkFolderLabel>(u"lblWorkpath"_s);
    label->setCaption(path);
    QCOMPARE(label->caption(), path);
    QCOMPARE(label->toolTip(), path);
    QCOMPARE(label->accessibleDescription(), path);

    const QStringList lines = label->shownLines();
    QVERIFY(lines.size() <= 2);
    for (const QString &line : lines) {
        QVERIFY2(
            QFontMetricsF(label->font()).horizontalAdvance(line) <= label->contentsRect().width(),
            qPrintable(line));
        QVERIFY(line.isValidUtf16());
    }
    if (shown == u"one line") {
        QCOMPARE(lines, QStringList { path });
    } else if (shown == u"two lines") {
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.join(QString()), path);
        QVERIFY(lines[0].endsWith(u'/'));
    } else {
        QCOMPARE(lines.size(), 2);
        QVERIFY2(path.startsWith(lines[0]) && lines[0].size() > 1, qPrintable(lines[0]));
        QVERIFY2(
            lines[1].startsWith(u"…"_s) && path.endsWith(lines[1].mid(1)), qPrintable(lines[1]));
        QVERIFY(lines[1].size() > 1);
    }
    QVERIFY2(!cutAtTopOrBottom(label), "glyphs cut at the label's edge");
}

// A drag over the work folder's path selects the part of the path it passes over, forwards or
// backwards, even across the "…" that stands for a hidden middle; a double click selects the
// whole path. The label's menu copies the selection, and the focus stays where it was.
void WindowLayoutTest::workFolderSelectedByMouse_data()
{
    QTest::addColumn<QString>("path");
    // Where the button goes down and comes up: "before" or "after" a mark on the first or second
    // line as drawn; no press: a double click.
    QTest::addColumn<int>("pressLine");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("releaseLine");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("selected");

    const QString twoLines = u"/home/mika/写真/2026/家族旅行_沖縄/first_day_photos/"_s;
    const QString bothEnds
        = u"/home/mika/ドキュメント/プロジェクト/2026年度/お客様から届いた資料/打ち合わせ記録/"
          u"写真/サブフォルダ/"_s;
    QTest::newRow("within the first line")
        << twoLines << 0 << u"before mika"_s << 0 << u"after 写真"_s << u"mika/写真"_s;
    QTest::newRow("backwards from the second line into the first")
        << twoLines << 1 << u"after first_day"_s << 0 << u"before 2026"_s
        << u"2026/家族旅行_沖縄/first_day"_s;
    QTest::newRow("across the … the hidden middle too")
        << bothEnds << 0 << u"before mika"_s << 1 << u"after サブ"_s
        << u"mika/ドキュメント/プロジェクト/2026年度/お客様から届いた資料/打ち合わせ記録/写真/サブ"_s;
    QTest::newRow("a double click: the whole path")
        << bothEnds << 0 << QString() << 0 << QString() << bothEnds;
}

void WindowLayoutTest::workFolderSelectedByMouse()
{
    QFETCH(QString, path);
    QFETCH(int, pressLine);
    QFETCH(QString, press);
    QFETCH(int, releaseLine);
    QFETCH(QString, release);
    QFETCH(QString, selected);

    const WindowAtFont w(QApplication::font());
    QWidget *focused = QApplication::focusWidget();
    auto *label = w.find<WorkFolderLabel>(u"lblWorkpath"_s);
    label->setCaption(path);
    const QStringList lines = label->shownLines();
    QCOMPARE(lines.size(), 2);
    QAction *copy = nullptr;
    for (QAction *action : label->actions()) {
        if (action->text() == u"コピー(&C)"_s)
            copy = action;
    }
    QVERIFY(copy);
    QVERIFY(!copy->isEnabled());

    // The place "before" or "after" a mark on a line, at the height of that line.
    const QRect box = label->contentsRect();
    const auto placeAt = [&](int line, const QString &place) {
        const QString side = place.section(u' ', 0, 0);
        const QString mark = place.section(u' ', 1);
        const qsizetype at = lines[line].indexOf(mark);
        const QString before = lines[line].left(at + (side == u"after" ? mark.size() : 0));
        return QPoint(box.left() + qRound(QFontMetricsF(label->font()).horizontalAdvance(before)),
            box.top() + box.height() * (1 + 2 * line) / 4);
    };
    if (press.isEmpty()) {
        QTest::mouseDClick(label, Qt::LeftButton, {}, placeAt(0, u"after /"_s));
    } else {
        QVERIFY2(lines[pressLine].contains(press.section(u' ', 1))
                && lines[releaseLine].contains(release.section(u' ', 1)),
            qPrintable(lines.join(u" | "_s)));
        QTest::mousePress(label, Qt::LeftButton, {}, placeAt(pressLine, press));
        QTest::mouseMove(label, placeAt(releaseLine, release));
        QTest::mouseRelease(label, Qt::LeftButton, {}, placeAt(releaseLine, release));
    }
    QCOMPARE(label->selectedPath(), selected);
    QVERIFY(copy->isEnabled());
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), selected);
    QCOMPARE(QApplication::focusWidget(), focused);
}

void WindowLayoutTest::messageBoxes_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("search"); // replaced by nothing; empty: add "x" in front
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("finished") << QStringList { u"a.txt"_s } << QString()
                              << QStringList { u"終了"_s };
    QTest::newRow("no files") << QStringList {} << QString()
                              << QStringList { u"エラー？"_s, u"終了"_s };
    QTest::newRow("an empty name, the long message")
        << QStringList { u"a"_s } << u"a"_s << QStringList { u"ERROR"_s };
}

// A box is as wide as its title needs beside a title bar's icon and three buttons, and shows its
// whole message.
void WindowLayoutTest::messageBoxes()
{
    QFETCH(QStringList, files);
    QFETCH(QString, search);
    QFETCH(QStringList, titles);

    TestFolder folder;
    QVERIFY(folder.create(files));
    WindowAtFont w(fontAt(QString(), 10));
    w.picker()->answer = folder.path();
    QTest::mouseClick(w.find(u"cmdShowdlg"_s), Qt::LeftButton);

    QStringList seen;
    w.boxes().inspect = [&](QMessageBox &box) {
        auto *label = box.findChild<QLabel *>(u"qt_msgbox_label"_s);
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        const int titleRoom = metrics.horizontalAdvance(box.windowTitle()) + 8 * metrics.height();
        QString fault;
        if (box.width() < titleRoom)
            fault += u" %1 px wide for its title's %2"_s.arg(box.width()).arg(titleRoom);
        const QRect text = label->contentsRect();
        if (label->wordWrap() ? label->heightForWidth(text.width()) > text.height()
                              : metrics.boundingRect(label->text()).width() > text.width())
            fault += u" text cut"_s;
        seen.append(box.windowTitle() + fault);
    };
    if (search.isEmpty()) {
        w.find<QLineEdit>(u"txtPosition(0)"_s)->setText(u"x"_s);
        QTest::mouseClick(w.find(u"cmdFrmmain(0)"_s), Qt::LeftButton);
    } else {
        w.find<QLineEdit>(u"txtPosition(1)"_s)->setText(search);
        QTest::mouseClick(w.find(u"cmdFrmmain(1)"_s), Qt::LeftButton);
    }
    QTRY_COMPARE(seen, titles);
}

// Every control that Tab reaches shows its focus plainly, and the first one from the start,
// before any key is pressed: taking the focus changes a clear line of its pixels.
void WindowLayoutTest::focusVisible()
{
    WindowAtFont w(QApplication::font());
    w.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window()));
    const QList<QWidget *> controls = w.controls();
    QStringList faint;
    QSet<QWidget *> reached;
    // The focus at start shows before any key is pressed.
    QWidget *first = QApplication::focusWidget();
    QVERIFY(first);
    const QImage focusedAtStart = drawnPixels(first, true);
    first->clearFocus();
    if (changedPixels(focusedAtStart, drawnPixels(first, true))
        < std::min(first->width(), first->height()))
        faint.append(first->objectName() + u" at start"_s);
    first->setFocus();
    while (true) {
        QHash<QWidget *, QImage> unfocused;
        for (QWidget *control : controls)
            unfocused.insert(control, drawnPixels(control, true));
        QTest::keyClick(&w.window(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        if (!focused || reached.contains(focused))
            break;
        reached.insert(focused);
        const QImage before = unfocused.value(focused);
        const int changed = changedPixels(before, drawnPixels(focused, true));
        // At least a line as long as the control's shorter side.
        const int needed = std::min(before.width(), before.height());
        if (changed < needed) {
            faint.append(
                u"%1 (%2 of %3 pixels)"_s.arg(focused->objectName()).arg(changed).arg(needed));
        }
    }
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u", "_s)));
    QCOMPARE(reached.size(), 18);
}

// What assistive tools are told: the window is a frame named by its title, as the application
// is; every frame reports its own caption; the case boxes say which group they belong to; the
// status line is a status bar named by its text as it changes; the spinner is a spin box with
// its value and range, its arrows and the work folder say what they are.
void WindowLayoutTest::accessibility()
{
    WindowAtFont w(QApplication::font());
    const auto access
        = [](QObject *object) { return QAccessible::queryAccessibleInterface(object); };
    const auto name = [&](QObject *object) { return access(object)->text(QAccessible::Name); };

    QCOMPARE(access(&w.window())->role(), QAccessible::Window);
    QCOMPARE(name(&w.window()), u"Kestrin"_s);
    QCOMPARE(name(qApp), u"Kestrin"_s);

    for (CaptionFrame *frame : w.window().findChildren<CaptionFrame *>())
        QCOMPARE(name(frame), frame->title());
    QCOMPARE(
        access(w.find(u"chkStr1"_s))->text(QAccessible::Description), u"指定名変換の大小区別"_s);
    QCOMPARE(
        access(w.find(u"chkStr2"_s))->text(QAccessible::Description), u"指定範囲変換の大小区別"_s);

    QWidget *status = w.find(u"lblStatus"_s);
    QCOMPARE(access(status)->role(), QAccessible::StatusBar);
    QCOMPARE(name(status), u"READY"_s);
    QTest::mouseClick(w.find(u"cmdFrmmain(0)"_s), Qt::LeftButton);
    QCOMPARE(name(status), u"指定名付加が空"_s);

    QWidget *spinner = w.find(u"updBtn"_s);
    auto *count = w.find<QLineEdit>(u"txtPosition(2)"_s);
    QCOMPARE(access(spinner)->role(), QAccessible::SpinBox);
    QAccessibleValueInterface *value = access(spinner)->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 255);
    QCOMPARE(value->currentValue().toInt(), 1);
    count->setText(u"300"_s);
    QCOMPARE(value->currentValue().toInt(), 255);
    value->setCurrentValue(7);
    QCOMPARE(count->text(), u"7"_s);
    QCOMPARE(value->currentValue().toInt(), 7);

    QStringList arrows;
    for (QWidget *arrow : spinner->findChildren<QAbstractButton *>())
        arrows.append(name(arrow));
    arrows.sort();
    QCOMPARE(arrows, (QStringList { u"増やす"_s, u"減らす"_s }));

    auto *label = w.find<WorkFolderLabel>(u"lblWorkpath"_s);
    QCOMPARE(access(label)->text(QAccessible::Description), label->caption());
}

// Qt's own texts, such as the folder dialog's buttons, come in Japanese from Qt's catalogue; a
// missing catalogue leaves them English.
void WindowLayoutTest::qtTextsInJapanese()
{
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    QTemporaryDir noCatalogue;
    QCOMPARE(installQtJapanese(*qApp, noCatalogue.path()), nullptr);
    QCOMPARE(cancel(), u"Cancel"_s);

    QTranslator *translator
        = installQtJapanese(*qApp, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QVERIFY(translator);
    QCOMPARE(cancel(), u"キャンセル"_s);
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

QTEST_MAIN(WindowLayoutTest)
#include "tst_windowlayout.moc"
