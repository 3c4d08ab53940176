#include "platform/TextFile.h"

#include "platform/OperationError.h"
#include "platform/PlatformMessages.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

OperationError fileError(const QFile &file)
{
    return OperationError(u"%1: %2"_s.arg(file.fileName(), file.errorString()));
}

} // namespace

QStringList readTextLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileError(file);

    QStringDecoder decode(QStringConverter::System);
    const QString text = decode(bytes);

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
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encode(line);
        bytes += "\r\n";
    }
    if (encode.hasError())
        throw OperationError(PlatformMessages::kNotEncodable.arg(path));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError(file);
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw fileError(file);
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw fileError(file);
}
