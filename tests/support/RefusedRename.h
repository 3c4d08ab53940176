#pragma once

#include "platform/FolderHandle.h"
#include "platform/NoReplaceRename.h"
#include "platform/OperationError.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QTest>

// Renames "a" to newName in a folder that holds "a" and an empty folder "sub", and checks that
// the rename is refused and leaves the folder, "sub" and everything around it as they were.
inline void checkRenameRefused(const QString &newName)
{
    TestFolder folder;
    QVERIFY(folder.create(QStringLiteral("a")));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));

    QVERIFY_THROWS_EXCEPTION(OperationError,
        NoReplaceRename().rename(FolderHandle(folder.path()), QStringLiteral("a"), newName));
    QCOMPARE(folder.names(), (QStringList { QStringLiteral("a"), QStringLiteral("sub") }));
    QVERIFY(QDir(folder.path() + QStringLiteral("sub")).isEmpty());
    QCOMPARE(folder.escaped(), QStringList());
}
