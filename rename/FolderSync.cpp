#include "rename/FolderSync.h"

#include "platform/OperationError.h"
#include "platform/RenameService.h"
#include "rename/RunMessages.h"

#include <new>

using namespace Qt::StringLiterals;

QString syncAfterRenames(RenameService &renamer, const FolderHandle &folder)
{
    try {
        renamer.syncFolder(folder);
    } catch (const OperationError &error) {
        return error.reason();
    } catch (const std::bad_alloc &) {
        return RunMessages::kOutOfMemory;
    }
    return QString();
}

QString withSyncNote(const QString &message, const QString &reason)
{
    if (reason.isEmpty())
        return message;
    return message + u"\n\n"_s + RunMessages::kNotOnDisk.arg(reason);
}
