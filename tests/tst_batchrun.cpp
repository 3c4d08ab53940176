// The run pattern shared by every operation: the click's preparation, the take-back after a
// failed rename, and the folders a click cannot work on.
#include "platform/PlatformMessages.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RunHarness.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ExpectedOutputs;

namespace {

const QStringList kThree { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s };

} // namespace

class TestBatchRun : public QObject {
    Q_OBJECT

private slots:
    void failedRenameIsTakenBackNewestFirst_data();
    void failedRenameIsTakenBackNewestFirst();
    void takeBackGoesOnAndNamesWhatItCouldNotPutBack();
    void textWithSeparatorMovesNothingOutOfTheFolder_data();
    void textWithSeparatorMovesNothingOutOfTheFolder();
    void unreadableFolderRenamesNothing_data();
    void unreadableFolderRenamesNothing();
    void captionWithoutSeparatorGetsOne();
    void handlesMoreFilesThanSixteenBitCounts();
};

void TestBatchRun::failedRenameIsTakenBackNewestFirst_data()
{
    QTest::addColumn<int>("failing"); // the rename call that fails, from 1
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("newNames");
    QTest::newRow("first") << 1 << QStringList { u"a.txt → _a.txt"_s }
                           << QStringList { u"_a.txt"_s, {}, {}, {} };
    QTest::newRow("middle") << 2
                            << QStringList { u"a.txt → _a.txt"_s, u"b.txt → _b.txt"_s,
                                   u"_a.txt → a.txt"_s }
                            << QStringList { u"_a.txt"_s, u"_b.txt"_s, {}, {} };
    QTest::newRow("last") << 3
                          << QStringList { u"a.txt → _a.txt"_s, u"b.txt → _b.txt"_s,
                                 u"c.txt → _c.txt"_s, u"_b.txt → b.txt"_s, u"_a.txt → a.txt"_s }
                          << QStringList { u"_a.txt"_s, u"_b.txt"_s, u"_c.txt"_s, {} };
}

void TestBatchRun::failedRenameIsTakenBackNewestFirst()
{
    QFETCH(int, failing);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, newNames);

    RunHarness h;
    QVERIFY(h.folder.create(kThree));
    h.view.setStatus(kAddTextEmptyText); // an earlier rejection stays on the status line
    h.view.events.clear();
    h.renamer.failAt = { failing };
    h.click(RunOperation::AddName, addFields(u"_"_s));

    QCOMPARE(h.folder.contents(), TestFolder::untouched(kThree));
    QCOMPARE(h.renamer.calls, calls);
    QCOMPARE(
        h.view.events, QStringList { trappedAt(calls.at(failing - 1), u"injected failure"_s) });
    QCOMPARE(h.oldNames(), kThree + QStringList { QString() });
    QCOMPARE(h.newNames(), newNames);
}

void TestBatchRun::takeBackGoesOnAndNamesWhatItCouldNotPutBack()
{
    RunHarness h;
    QVERIFY(h.folder.create(kThree));
    h.renamer.failAt = { 3, 4 }; // c.txt fails, then putting b.txt back fails too
    h.click(RunOperation::AddName, addFields(u"_"_s));

    QCOMPARE(h.renamer.calls,
        (QStringList { u"a.txt → _a.txt"_s, u"b.txt → _b.txt"_s, u"c.txt → _c.txt"_s,
            u"_b.txt → b.txt"_s, u"_a.txt → a.txt"_s }));
    QCOMPARE(h.folder.contents(),
        (QMap<QString, QByteArray> {
            { u"a.txt"_s, "a.txt" }, { u"_b.txt"_s, "b.txt" }, { u"c.txt"_s, "c.txt" } }));
    QCOMPARE(h.view.events.size(), 1);
    const QString box = h.view.events.first();
    QVERIFY2(box.startsWith(trappedAt(u"c.txt → _c.txt"_s, u"injected failure"_s) + u"\n\n"_s),
        qPrintable(box));
    QVERIFY2(box.contains(u"_b.txt → b.txt（injected failure）"_s), qPrintable(box));
    QVERIFY2(!box.contains(u"_a.txt"_s), qPrintable(box));
}

void TestBatchRun::textWithSeparatorMovesNothingOutOfTheFolder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<AddPlace>("place");
    QTest::newRow("into a subfolder") << u"sub/"_s << AddPlace::Front;
    QTest::newRow("into the parent") << u"../"_s << AddPlace::Front;
    QTest::newRow("a bare separator") << u"/"_s << AddPlace::Back;
}

void TestBatchRun::textWithSeparatorMovesNothingOutOfTheFolder()
{
    QFETCH(QString, text);
    QFETCH(AddPlace, place);

    RunHarness h;
    QVERIFY(h.folder.create(kThree));
    QVERIFY(QDir(h.folder.path()).mkdir(u"sub"_s));
    h.click(RunOperation::AddName, addFields(text, place));

    const QString newName = place == AddPlace::Front ? text + u"a.txt"_s : u"a.txt"_s + text;
    QCOMPARE(h.view.events,
        QStringList {
            trappedAt(u"a.txt → "_s + newName, PlatformMessages::kNotAFileName.arg(newName)) });
    QCOMPARE(h.folder.contents(), TestFolder::untouched(kThree));
    QVERIFY(QDir(h.folder.path() + u"sub"_s).isEmpty());
    QCOMPARE(h.folder.escaped(), QStringList());
}

void TestBatchRun::unreadableFolderRenamesNothing_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("removed folder") << u"gone/"_s;
    QTest::newRow("empty caption") << QString();
}

void TestBatchRun::unreadableFolderRenamesNothing()
{
    QFETCH(QString, caption);
    RunHarness h;
    QVERIFY(h.folder.create(kThree));
    const QString workFolder = caption.isEmpty() ? caption : h.folder.path() + caption;
    h.run.cmdFrmmain_Click(RunOperation::AddName, workFolder, addFields(u"_"_s));

    QCOMPARE(h.view.events.size(), 1);
    QVERIFY2(
        h.view.events.first().startsWith(kFolderUnreadable), qPrintable(h.view.events.first()));
    // The folder once, not again inside the system's reason.
    if (!workFolder.isEmpty())
        QCOMPARE(h.view.events.first().count(workFolder), 1);
    QVERIFY(h.renamer.calls.isEmpty());
    QCOMPARE(h.folder.contents(), TestFolder::untouched(kThree));
}

void TestBatchRun::captionWithoutSeparatorGetsOne()
{
    RunHarness h;
    QVERIFY(h.folder.create(u"a"_s));
    QString caption = h.folder.path();
    caption.chop(1);
    h.run.cmdFrmmain_Click(RunOperation::AddName, caption, addFields(u"_"_s));
    // The folder handle's path, in the system's own separators.
    QCOMPARE(h.run.state().strWorkpath, QDir::toNativeSeparators(h.folder.path()));
    QCOMPARE(h.folder.names(), QStringList { u"_a"_s });
}

void TestBatchRun::handlesMoreFilesThanSixteenBitCounts()
{
    constexpr int count = 32769;
    RunHarness h;
    for (int i = 0; i < count; ++i)
        QVERIFY(h.folder.create(QString::number(i), QByteArray()));
    h.click(RunOperation::AddName, addFields(u"n"_s));

    QCOMPARE(h.view.events.last(), kFinished);
    const QStringList names = h.folder.names();
    QCOMPARE(names.size(), count);
    QVERIFY(std::all_of(
        names.begin(), names.end(), [](const QString &n) { return n.startsWith(u'n'); }));
    QCOMPARE(h.oldNames().size(), count + 1);
}

QTEST_GUILESS_MAIN(TestBatchRun)
#include "tst_batchrun.moc"
