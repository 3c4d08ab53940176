#include "platform/UiFont.h"

#include <QFontDatabase>
#include <QGuiApplication>

std::optional<QFont> systemUiFont()
{
    // Qt's application font is the system's message font, by the name the system gives it.
    QFont font = QGuiApplication::font();
    const QString family
        = windowsUiFamily(font.family(), QFontDatabase::families(QFontDatabase::Japanese));
    if (family.isEmpty())
        return std::nullopt;
    font.setFamilies({ family });
    return font;
}
