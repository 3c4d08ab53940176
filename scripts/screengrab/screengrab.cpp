// screengrab <file.png>: waits until something other than the empty background shows on the
// display, then saves the smallest rectangle holding everything shown. The window to grab is
// expected at the top-left, as a display without a window manager places it.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace {

// The bounding box of every pixel that differs from the bottom-right one (the bare background).
QRect shownArea(const QImage &image)
{
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screengrab <file.png>\n");
        return 2;
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    QImage shot;
    QRect area;
    // Up to 30 s for the window to appear; then a moment more so it has painted completely.
    for (int attempt = 0; attempt < 300 && area.isEmpty(); ++attempt) {
        QThread::msleep(100);
        shot = screen->grabWindow(0).toImage();
        area = shownArea(shot);
    }
    if (area.isEmpty()) {
        std::fprintf(stderr, "screengrab: nothing appeared on the display\n");
        return 1;
    }
    QThread::msleep(1000);
    shot = screen->grabWindow(0).toImage();
    area = shownArea(shot);
    if (!shot.copy(area).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "screengrab: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
