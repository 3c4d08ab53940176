#include "platform/NoReplaceRename.h"
#include "platform/PlainFileName.h"

#include "platform/OperationError.h"

void NoReplaceRename::rename(const QString &folder, const QString &oldName, const QString &newName)
{
    for (const QString &name : { oldName, newName }) {
        if (!isPlainFileName(name))
            throw OperationError(
                QStringLiteral("ファイル名として使えない名前です: 「%1」").arg(name));
    }
    renameNoReplace(folder + oldName, folder + newName);
}
