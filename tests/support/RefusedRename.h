#pragma once

#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RunHarness.h"

#include <QDir>
#include <QTest>

// Runs a replace that turns "a" into newName in a folder that holds "a" and an empty folder
// "sub", and checks that the run fails at the name (refused before its rename, or by the system)
// and leaves the folder, "sub" and everything around it as they were.
inline void checkRenameRefused(const QString &newName)
{
    RunHarness h;
    QVERIFY(h.folder.create(QStringLiteral("a")));
    QVERIFY(QDir(h.folder.path()).mkdir(QStringLiteral("sub")));
    RunFields fields;
    fields.searchText = QStringLiteral("a");
    fields.replaceText = newName;
    fields.replaceExact = true;
    h.click(RunOperation::ConvName, fields);

    QCOMPARE(h.view.events.size(), 1);
    const QString &box = h.view.events.first();
    QVERIFY2(newName.isEmpty()
            ? box == ExpectedOutputs::kEmptyName
            : box.startsWith(
                ExpectedOutputs::trappedAt(QStringLiteral("a → ") + newName, QString()).chopped(1)),
        qPrintable(box));
    QCOMPARE(h.folder.names(), (QStringList { QStringLiteral("a"), QStringLiteral("sub") }));
    QVERIFY(QDir(h.folder.path() + QStringLiteral("sub")).isEmpty());
    QCOMPARE(h.folder.escaped(), QStringList());
}
