#pragma once

#include <QFile>
#include <QStringEncoder>
#include <QStringView>
#include <QVarLengthArray>

// A file name in the file-name encoding, ended by NUL, for one system call: built on the stack
// for any name a file system takes, with ASCII copied as it is, so a rename costs no allocation.
class FileNameBytes {
public:
    explicit FileNameBytes(QStringView name)
    {
#ifdef Q_OS_DARWIN
        // Encoded as Qt encodes any file name there.
        const QByteArray bytes = QFile::encodeName(name.toString());
        m_bytes.assign(bytes.cbegin(), bytes.cend() + 1);
#else
        // UTF-8: at most three bytes a UTF-16 unit, and the NUL.
        m_bytes.resize(name.size() * 3 + 1);
        char *out = m_bytes.data();
        qsizetype i = 0;
        for (; i < name.size() && name[i].unicode() < 0x80; ++i)
            *out++ = char(name[i].unicode());
        if (i < name.size()) {
            QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            out = encoder.appendToBuffer(out, name.sliced(i));
        }
        *out = '\0';
#endif
    }

    const char *data() const
    {
        return m_bytes.constData();
    }

private:
    QVarLengthArray<char, 1024> m_bytes;
};
