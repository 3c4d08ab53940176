#include "platform/FileNames.h"

#include "platform/FileNamePool.h"

#include <algorithm>

#include <QStringList>

void NativeFileName::decode(QString &text) const
{
    text.resize(m_size);
    std::copy(m_units, m_units + m_size, reinterpret_cast<char16_t *>(text.data()));
}

void FileNamePool::append(QStringView name)
{
    append(reinterpret_cast<const char16_t *>(name.utf16()), name.size());
}

bool FileNamePool::appendNewName(const QString &name)
{
    append(QStringView(name));
    return isPlainFileName(name) && isShownFileName(name);
}

namespace {

// Device names that Windows resolves in every folder, with or without an extension.
bool isReservedDeviceName(const QString &name)
{
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    static const QStringList reserved = { QStringLiteral("CON"), QStringLiteral("PRN"),
        QStringLiteral("AUX"), QStringLiteral("NUL"), QStringLiteral("COM1"),
        QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"),
        QStringLiteral("COM8"), QStringLiteral("COM9"), QStringLiteral("LPT1"),
        QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"),
        QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9") };
    return reserved.contains(stem);
}

} // namespace

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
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
