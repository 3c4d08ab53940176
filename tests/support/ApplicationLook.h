#pragma once

#include <QApplication>
#include <QFont>
#include <QString>
#include <QStyle>

// The application font and style while an object lives: set when it is made (before the window
// it is for is built), the old ones back once it is gone. A null style keeps the application's;
// the application takes ownership of one given.
struct ApplicationLook {
    ApplicationLook(const QFont &font, QStyle *style)
        : savedFont(QApplication::font())
        , savedStyle(QApplication::style()->name())
    {
        if (style)
            QApplication::setStyle(style);
        QApplication::setFont(font);
    }
    ~ApplicationLook()
    {
        QApplication::setFont(savedFont);
        QApplication::setStyle(savedStyle);
    }
    ApplicationLook(const ApplicationLook &) = delete;
    ApplicationLook &operator=(const ApplicationLook &) = delete;

    QFont savedFont;
    QString savedStyle;
};
