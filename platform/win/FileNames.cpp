#include "platform/FileNames.h"

#include <QStringList>

namespace {

// Device names that Windows resolves in every folder, with or without an extension: the console's
// own two, and the ports numbered with a digit or with a superscript one, two or three.
bool isReservedDeviceName(const QString &name)
{
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    static const QStringList reserved = [] {
        QStringList names { QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
            QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$") };
        for (const QString &port : { QStringLiteral("COM"), QStringLiteral("LPT") }) {
            for (const QChar number : QStringView(u"123456789\u00b9\u00b2\u00b3"))
                names.append(port + number);
        }
        return names;
    }();
    return reserved.contains(stem);
}

} // namespace

bool isPlainFileName(const QString &name)
{
    if (!isPlainWholeName(name))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || QStringView(u"\\/:*?\"<>|").contains(c))
            return false;
    }
    // Windows drops trailing dots and spaces, so the file would end up under another name.
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return false;
    return !isReservedDeviceName(name);
}

qsizetype fileNameLength(QStringView name)
{
    return name.size();
}

bool isShownFileName(const QString &)
{
    return true;
}

bool survivesFileNameEncoding(const QString &)
{
    // Windows names are UTF-16 and the wide calls take them as they are: every path survives.
    return true;
}
