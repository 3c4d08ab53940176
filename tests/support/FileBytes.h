#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringEncoder>

// Byte-exact access to small files, for checking what the settings file holds on disk.

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// text in the system's locale encoding, as the settings file holds it.
inline QByteArray systemBytes(const QString &text)
{
    QStringEncoder encode(QStringConverter::System);
    return encode(text);
}
