// The icons as a desktop draws them: rendered from their SVG at the sizes in use, the
// application icon stays inside the keylines and the symbolic one is drawn in one colour.
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_icons : public QObject {
    Q_OBJECT

private:
    QImage render(const QString &svg, int size)
    {
        const QString png
            = m_dir.filePath(QStringLiteral("%1-%2.png").arg(QFileInfo(svg).baseName()).arg(size));
        QProcess converter;
        converter.start(QStringLiteral(KESTRIN_RSVG_CONVERT),
            { QStringLiteral("-w"), QString::number(size), QStringLiteral("-h"),
                QString::number(size), QStringLiteral("-o"), png, svg });
        if (!converter.waitForFinished() || converter.exitCode() != 0)
            qWarning() << converter.readAllStandardError();
        return QImage(png).convertToFormat(QImage::Format_ARGB32);
    }

    QTemporaryDir m_dir;

private slots:
    void applicationIconInsideKeylines_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : { 16, 32, 48, 64, 256 })
            QTest::addRow("%d px", size) << size;
    }

    // Nothing is drawn in the outer sixteenth of each side, the margin of the freedesktop
    // keylines, and the drawing reaches that margin on some side, so it is not merely small.
    void applicationIconInsideKeylines()
    {
        QFETCH(int, size);
        const QImage icon = render(QStringLiteral(KESTRIN_ICON_SVG), size);
        QCOMPARE(icon.size(), QSize(size, size));
        QRect drawn;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (qAlpha(icon.pixel(x, y)) > 0)
                    drawn |= QRect(x, y, 1, 1);
        const int margin = size / 16;
        const QRect keylines(margin, margin, size - 2 * margin, size - 2 * margin);
        QVERIFY2(keylines.contains(drawn),
            qPrintable(QStringLiteral("drawn %1,%2 to %3,%4")
                           .arg(drawn.left())
                           .arg(drawn.top())
                           .arg(drawn.right())
                           .arg(drawn.bottom())));
        QVERIFY(drawn.top() == margin || drawn.bottom() == size - 1 - margin);
    }

    // A panel recolours a symbolic icon to its theme, which works only for a drawing in one
    // colour: every opaque pixel has it, and the half-covered ones differ only by rounding.
    void symbolicIconInOneColour()
    {
        const QImage icon = render(QStringLiteral(KESTRIN_SYMBOLIC_SVG), 16);
        QCOMPARE(icon.size(), QSize(16, 16));
        QRgb colour = 0;
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                if (qAlpha(pixel) == 255) {
                    if (opaque++ == 0)
                        colour = pixel;
                    QCOMPARE(pixel, colour);
                }
            }
        QVERIFY2(opaque >= 16, "the symbolic icon draws almost nothing");
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                if (qAlpha(pixel) >= 64) {
                    QVERIFY(qAbs(qRed(pixel) - qRed(colour)) <= 8);
                    QVERIFY(qAbs(qGreen(pixel) - qGreen(colour)) <= 8);
                    QVERIFY(qAbs(qBlue(pixel) - qBlue(colour)) <= 8);
                }
            }
    }
};

QTEST_GUILESS_MAIN(tst_icons)
#include "tst_icons.moc"
