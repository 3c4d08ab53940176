#pragma once

#include "platform/PlatformMessages.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RunHarness.h"

#include <QDir>
#include <QTest>

// Runs a replace that turns "a" into newName in a folder that holds "a" and an empty folder
// "sub", and checks that the run refuses the name without asking for its rename and leaves the
// folder, "sub" and everything around it as they were.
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

    QCOMPARE(h.renamer.calls, QStringList());
    const QString refused = newName.isEmpty()
        ? ExpectedOutputs::kEmptyName
        : ExpectedOutputs::trappedAt(
            QStringLiteral("a → ") + newName, PlatformMessages::kNotAFileName.arg(newName));
    QCOMPARE(h.view.events, QStringList { refused });
    QCOMPARE(h.folder.names(), (QStringList { QStringLiteral("a"), QStringLiteral("sub") }));
    QVERIFY(QDir(h.folder.path() + QStringLiteral("sub")).isEmpty());
    QCOMPARE(h.folder.escaped(), QStringList());
}
