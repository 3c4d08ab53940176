#include "platform/FileNamePool.h"

#include "platform/FileNames.h"
#include "platform/posix/Utf8Names.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <new>

void NativeFileName::decode(QString &text) const
{
    // The file-name encoding is UTF-8, which never takes fewer bytes than UTF-16 units. A leading
    // U+FEFF stays a character of the name, where QFile::decodeName would drop it as a byte-order
    // mark.
    // ASCII, most names, is widened as it is, without the decoder's set-up (its gain: the README,
    // Benchmarks, Tuned code).
    text.resize(m_size);
    QChar *out = text.data();
    qsizetype i = 0;
    for (; i < m_size && uchar(m_units[i]) < 0x80; ++i)
        out[i] = QLatin1Char(m_units[i]);
    if (i < m_size) {
        QStringDecoder decoder(QStringConverter::Utf8,
            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        const QChar *end = decoder.appendToBuffer(out + i, bytes().sliced(i));
        text.resize(end - text.constData());
    }
}

// One pass for the encoding and the check, where Qt's encoder and a check of its own took two
// (its gain: the README, Benchmarks, Tuned code).
bool appendUtf8(QList<char> &units, QStringView name)
{
    // At most three bytes a UTF-16 unit, then the NUL.
    if (quint64(units.size()) + quint64(name.size()) * 3 >= quint64(UINT32_MAX))
        throw std::bad_alloc();
    const qsizetype start = units.size();
    units.resize(start + name.size() * 3 + 1);
    char *out = units.data() + start;
    const char16_t *text = name.utf16();
    const qsizetype size = name.size();
    bool plain = true;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            if (c <= u'/' && (c == u'/' || c == 0))
                plain = false;
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < size
            && QChar::isLowSurrogate(text[i + 1])) {
            const char32_t code = QChar::surrogateToUcs4(c, text[++i]);
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else {
            QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            out = encoder.appendToBuffer(out, name.sliced(i));
            plain = false;
            break;
        }
    }
    *out = '\0';
    units.resize(out + 1 - units.constData());
    return plain;
}

void FileNamePool::append(QStringView name)
{
    const qsizetype start = m_units.size();
    appendUtf8(m_units, name);
    m_starts.append(quint32(start));
}

bool FileNamePool::appendNewName(const QString &name)
{
    const qsizetype start = m_units.size();
    const bool plainUnits = appendUtf8(m_units, name);
    m_starts.append(quint32(start));
    // isNewFileName with the units checked in the encoder's pass.
    return plainUnits && isPlainWholeName(name) && isShownFileName(name);
}

bool FileNamePool::appendNewNameUtf8(QByteArrayView utf8)
{
    append(utf8.data(), utf8.size());
    // Its units are plain: isNewFileName asks only that it is not empty and has no leading ".",
    // which "." and ".." have too.
    return !utf8.isEmpty() && utf8.front() != '.';
}
