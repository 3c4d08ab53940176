#include "platform/FileNames.h"

#include "platform/FileNamePool.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <new>

void NativeFileName::decode(QString &text) const
{
    // The file-name encoding is UTF-8, which never takes fewer bytes than UTF-16 units. A leading
    // U+FEFF stays a character of the name, where QFile::decodeName would drop it as a byte-order
    // mark.
    // ASCII, most names, is widened as it is: 550 instructions a name fewer than the decoder's
    // (callgrind, the add over 100,000 camera names).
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

void FileNamePool::append(QStringView name)
{
#ifdef Q_OS_DARWIN
    // Encoded as Qt encodes any file name there.
    const QByteArray bytes = QFile::encodeName(name.toString());
    append(bytes.constData(), bytes.size());
#else
    // UTF-8, straight into the pool: at most three bytes a UTF-16 unit, then the NUL.
    if (quint64(m_units.size()) + quint64(name.size()) * 3 >= quint64(UINT32_MAX))
        throw std::bad_alloc();
    const qsizetype start = m_units.size();
    m_units.resize(start + name.size() * 3 + 1);
    char *end = m_units.data() + start;
    // ASCII is copied as it is; from the first other character on, the encoder takes over.
    qsizetype i = 0;
    for (; i < name.size() && name[i].unicode() < 0x80; ++i)
        *end++ = char(name[i].unicode());
    if (i < name.size()) {
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        end = encoder.appendToBuffer(end, name.sliced(i));
    }
    *end = '\0';
    m_units.resize(end + 1 - m_units.constData());
    m_starts.append(quint32(start));
#endif
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || (name.size() <= 2 && (name == u"." || name == u"..")))
        return false;
    // One pass for the separator, NUL and lone surrogates. Outside macOS, which also normalises,
    // the file-name encoding is UTF-8: text without a lone surrogate always survives it, which
    // spares every rename the two conversions.
    const qsizetype size = name.size();
    const char16_t *units = reinterpret_cast<const char16_t *>(name.utf16());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        if (c <= u'/') {
            if (c == u'/' || c == 0)
                return false;
        } else if (QChar::isSurrogate(c)) {
            if (!QChar::isHighSurrogate(c) || i + 1 == size || !QChar::isLowSurrogate(units[i + 1]))
                return false;
            ++i;
        }
    }
#ifdef Q_OS_DARWIN
    return QFile::decodeName(QFile::encodeName(name)) == name;
#else
    return true;
#endif
}

qsizetype fileNameLength(QStringView name)
{
    // UTF-8 without building it: a surrogate pair is four bytes, two for each of its units.
    qsizetype bytes = 0;
    for (const QChar unit : name) {
        const char16_t c = unit.unicode();
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isSurrogate(c) ? 2 : 3;
    }
    return bytes;
}

bool isShownFileName(const QString &name)
{
    return !name.startsWith(u'.');
}

bool survivesFileNameEncoding(const QString &path)
{
    // The decoder shows bytes that are not valid in the encoding as U+FFFD, which encodes to other
    // bytes. A real U+FFFD in a name cannot be told from such a stand-in, so it is refused too.
    if (path.contains(QChar::ReplacementCharacter))
        return false;
    return QFile::decodeName(QFile::encodeName(path)) == path;
}
