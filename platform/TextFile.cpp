#include "platform/TextFile.h"

#include "platform/OperationError.h"
#include "platform/PlatformMessages.h"
#include "platform/RegularFile.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

OperationError fileError(const QFileDevice &file)
{
    return OperationError(u"%1: %2"_s.arg(file.fileName(), file.errorString()));
}

} // namespace

QStringList readTextLines(const QString &path, qsizetype maxBytes)
{
    const QByteArray bytes = readRegularFile(path, maxBytes);
    QStringDecoder decode(QStringConverter::System);
    const QString text = decode(bytes);
    // Bytes that are not text in the encoding would read as U+FFFD, another text than the file's.
    if (decode.hasError())
        throw OperationError(PlatformMessages::kNotDecodable.arg(path));

    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

void writeTextLines(const QString &path, const QStringList &lines)
{
    QStringEncoder encode(QStringConverter::System);
    QString text;
    QByteArray bytes;
    for (const QString &line : lines) {
        text += line + u"\r\n"_s;
        bytes += encode(line);
        bytes += "\r\n";
    }
    // The bytes must read back as the text: Qt's encoder for a Windows code page writes "?" for
    // a character the code page lacks and does not flag it.
    QStringDecoder decode(QStringConverter::System);
    if (encode.hasError() || decode(bytes) != text)
        throw OperationError(PlatformMessages::kNotEncodable.arg(path));

    // Written to a temporary file beside it and put in its place only when complete, so a failed
    // write leaves the previous file as it was. Unbuffered: a buffered flush that writes only
    // part of the bytes (a full disk) is not reported, and the short file would be committed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw fileError(file);
    if (file.write(bytes) != bytes.size()) {
        const OperationError error = fileError(file);
        file.cancelWriting();
        throw error;
    }
    if (!file.commit())
        throw fileError(file);
}
