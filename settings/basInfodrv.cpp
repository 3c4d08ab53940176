#include "settings/basInfodrv.h"

#include "platform/FileNames.h"
#include "platform/OperationError.h"
#include "platform/TextFile.h"
#include "settings/SettingsMessages.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace basInfodrv {

namespace {

    // The two lines the program writes hold at most the longest path a system takes (4,096 bytes on
    // Linux; 32,767 characters of up to two bytes each in a Windows code page). A larger file is
    // not one the program wrote: it counts as no settings file, so the start-up falls back to the
    // fallback work folder and the next confirmed choice replaces the file.
    constexpr qsizetype kMaxSettingsBytes = 80 * 1024;

} // namespace

QString Getinfo(const QString &key, const QString &settingsFolder)
{
    // No folder for the settings file (an installed copy of a user with no home): no file.
    if (settingsFolder.isEmpty())
        return key == u"returnpath"_s ? QString() : kNothing;
    const QString path = withTrailingSeparator(settingsFolder) + u"Filepath.ini"_s;
    if (key == u"returnpath"_s)
        return path;

    QStringList lines;
    try {
        lines = readTextLines(path, kMaxSettingsBytes);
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

void writeWorkFolder(const QString &folder, const QString &settingsFolder)
{
    const QString path = Getinfo(u"returnpath"_s, settingsFolder);
    if (path.isEmpty())
        throw OperationError(SettingsMessages::kNoSettingsFolder);
    // One line per setting: a line break in the path would end it early, and the file would
    // read back as another folder.
    if (folder.contains(u'\n') || folder.contains(u'\r'))
        throw OperationError(SettingsMessages::kLineBreakInFolder);
    // An installed copy's settings folder is made on the first write; a failure to make it
    // shows as the write's own failure below.
    QDir().mkpath(settingsFolder);
    // The old file stays in place until the new one is complete.
    writeTextLines(path, { u"[DEFAULT]"_s, u"DEFAULTPATH="_s + folder });
}

} // namespace basInfodrv
