#pragma once

#include "platform/FolderHandle.h"
#include "platform/NoReplaceRename.h"
#include "platform/OperationError.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TextName.h"

#include <QString>

// The reason the real no-replace rename gives, in this system's words, when the new name is
// already taken: found by making it fail once in a folder of its own.
inline QString clashReason()
{
    TestFolder folder;
    if (!folder.create({ QStringLiteral("a"), QStringLiteral("b") }))
        return QStringLiteral("(could not make the clash)");
    try {
        NoReplaceRename().rename(FolderHandle(folder.path()), TextName(QStringLiteral("a")),
            TextName(QStringLiteral("b")));
    } catch (const OperationError &error) {
        return error.reason();
    }
    return QStringLiteral("(the clash did not fail)");
}
