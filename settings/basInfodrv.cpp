#include "settings/basInfodrv.h"

#include "platform/OperationError.h"
#include "platform/PathSeparator.h"
#include "platform/TextFile.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace basInfodrv {

QString Getinfo(const QString &key, const QString &applicationFolder)
{
    const QString path = withTrailingSeparator(applicationFolder) + u"Filepath.ini"_s;
    if (key == u"returnpath"_s)
        return path;

    QStringList lines;
    try {
        lines = readTextLines(path);
    } catch (const OperationError &) {
        return kNothing;
    }
    for (const QString &line : lines) {
        if (!line.startsWith(key))
            continue;
        // The one character after the key is the separator, whatever it is.
        const qsizetype count = line.size() - key.size() - 1;
        if (count < 0)
            return kNothing;
        return withTrailingSeparator(line.right(count));
    }
    return {};
}

void writeWorkFolder(const QString &folder, const QString &applicationFolder)
{
    const QString path = Getinfo(u"returnpath"_s, applicationFolder);
    // A file that is not there, or cannot be removed, is left to the write to overwrite or report.
    QFile::remove(path);
    writeTextLines(path, { u"[DEFAULT]"_s, u"DEFAULTPATH="_s + folder });
}

} // namespace basInfodrv
