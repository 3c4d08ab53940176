// What only POSIX file systems can hold: hard links, special files, names that are not text,
// names that hide a file.
#include "platform/FolderFileList.h"
#include "platform/FolderHandle.h"
#include "platform/NoReplaceRename.h"
#include "platform/OperationError.h"
#include "platform/PlatformMessages.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RunHarness.h"
#include "tests/support/TestFolder.h"

#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(const TestFolder &folder, const char *name)
{
    return QFile::encodeName(folder.path()) + name;
}

} // namespace

class TestPlatformPosix : public QObject {
    Q_OBJECT

private slots:
    void renameRefusesSecondLinkOfSameFile();
    void unchangedNameOfLinkedFileCompletesTheRun();
    void listHoldsOnlyPlainVisibleTextNamedFiles();
    void listOrdersCaseVariantsByExactName();
    void runThatWouldHideFilesIsTakenBack();
    void caseOnlyRenameOntoAnotherFileIsRefused();
    void nameBeginningWithByteOrderMarkIsRenamed();
    void completionCountsFilesLeftOutForTheirNames();
};

// Two names of one file are not a case-only change: renaming one onto the other would report
// success and leave both names in place.
void TestPlatformPosix::renameRefusesSecondLinkOfSameFile()
{
    TestFolder folder;
    QVERIFY(folder.create(u"a"_s));
    QCOMPARE(::link(bytesOf(folder, "a").constData(), bytesOf(folder, "A").constData()), 0);
    QVERIFY_THROWS_EXCEPTION(
        OperationError, NoReplaceRename().rename(FolderHandle(folder.path()), u"a"_s, u"A"_s));
    QCOMPARE(folder.names(), (QStringList { u"A"_s, u"a"_s }));
}

// A name a run leaves as it is needs no rename, even for a file with a second hard link, which
// the kernel's no-replace rename would refuse as an existing target.
void TestPlatformPosix::unchangedNameOfLinkedFileCompletesTheRun()
{
    RunHarness h;
    QVERIFY(h.folder.create({ u"a.txt"_s, u"b.txt"_s }));
    QVERIFY(QDir(h.folder.path()).mkdir(u".links"_s));
    QCOMPARE(::link(bytesOf(h.folder, "a.txt").constData(),
                 bytesOf(h.folder, ".links/a.txt").constData()),
        0);
    RunFields fields;
    fields.searchText = u"b"_s;
    fields.replaceText = u"c"_s;
    h.click(RunOperation::ConvName, fields);

    QCOMPARE(h.view.events, ExpectedOutputs::kCompleted);
    QCOMPARE(h.folder.names(), (QStringList { u".links"_s, u"a.txt"_s, u"c.txt"_s }));
}

void TestPlatformPosix::listHoldsOnlyPlainVisibleTextNamedFiles()
{
    TestFolder folder;
    QVERIFY(folder.create({ u"b.txt"_s, u"target"_s, u".hidden"_s }));
    QVERIFY(QDir(folder.path()).mkdir(u"folder"_s));
    QCOMPARE(::symlink("target", bytesOf(folder, "link").constData()), 0);
    QCOMPARE(::symlink("missing", bytesOf(folder, "dangling").constData()), 0);
    QCOMPARE(::symlink("folder", bytesOf(folder, "folderlink").constData()), 0);
    QCOMPARE(::mkfifo(bytesOf(folder, "fifo").constData(), 0600), 0);
    // Not valid UTF-8: its text would turn into other bytes, naming another file.
    const int fd = ::open(bytesOf(folder, "bad\xff.txt").constData(), O_CREAT | O_WRONLY, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);

    FolderFileList list;
    list.read(FolderHandle(folder.path()));
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.name(i));
    QCOMPARE(names, (QStringList { u"b.txt"_s, u"link"_s, u"target"_s }));
}

// Names that differ only in letter case are two files here; the exact name breaks their tie, so
// every run sees one order.
void TestPlatformPosix::listOrdersCaseVariantsByExactName()
{
    TestFolder folder;
    QVERIFY(folder.create({ u"b"_s, u"a"_s, u"B"_s, u"A"_s, u"a1"_s }));
    FolderFileList list;
    list.read(FolderHandle(folder.path()));
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.name(i));
    QCOMPARE(names, (QStringList { u"A"_s, u"a"_s, u"a1"_s, u"B"_s, u"b"_s }));
}

// A leading "." hides a file from the list: the run would leave files the program no longer sees,
// and the next completed run would replace the only record of their names.
void TestPlatformPosix::runThatWouldHideFilesIsTakenBack()
{
    RunHarness h;
    QVERIFY(h.folder.create({ u"a.txt"_s, u"b.txt"_s }));
    h.click(RunOperation::AddName, addFields(u"."_s));

    QCOMPARE(h.view.events,
        QStringList { ExpectedOutputs::trappedAt(
            u"a.txt → .a.txt"_s, PlatformMessages::kHiddenName.arg(u".a.txt"_s)) });
    QCOMPARE(h.renamer.calls, QStringList { u"a.txt → .a.txt"_s });
    QCOMPARE(h.folder.contents(), TestFolder::untouched({ u"a.txt"_s, u"b.txt"_s }));
}

// Where letter case tells names apart, a case-only rename may meet another file: the temporary
// name that lets such a rename through on FUSE exFAT must give the source its name back.
void TestPlatformPosix::caseOnlyRenameOntoAnotherFileIsRefused()
{
    TestFolder folder;
    QVERIFY(folder.create({ u"a.txt"_s, u"A.txt"_s }));
    QVERIFY_THROWS_EXCEPTION(OperationError,
        NoReplaceRename().rename(FolderHandle(folder.path()), u"a.txt"_s, u"A.txt"_s));
    QCOMPARE(folder.contents(), TestFolder::untouched({ u"a.txt"_s, u"A.txt"_s }));
}

// U+FEFF is an ordinary character of a name, though a decoder may take it for a byte-order mark.
void TestPlatformPosix::nameBeginningWithByteOrderMarkIsRenamed()
{
    RunHarness h;
    const QString bom = QChar(0xFEFF) + u"bom.txt"_s;
    QVERIFY(h.folder.create({ bom, u"a.txt"_s }));
    h.click(RunOperation::AddName, addFields(u"_"_s));

    QCOMPARE(h.view.events, ExpectedOutputs::kCompleted);
    QCOMPARE(h.renamer.calls, (QStringList { u"a.txt → _a.txt"_s, bom + u" → _"_s + bom }));
    QCOMPARE(::access(bytesOf(h.folder,
                          "_\xef\xbb\xbf"
                          "bom.txt")
                          .constData(),
                 F_OK),
        0);

    h.run.cmdUndo_Click();
    QCOMPARE(::access(bytesOf(h.folder,
                          "\xef\xbb\xbf"
                          "bom.txt")
                          .constData(),
                 F_OK),
        0);
    QCOMPARE(h.view.events.at(3), ExpectedOutputs::kFinished);
}

// A name that is not valid in the file-name encoding is left out of the list, and the box that
// ends the run says how many such files it did not rename.
void TestPlatformPosix::completionCountsFilesLeftOutForTheirNames()
{
    RunHarness h;
    QVERIFY(h.folder.create(u"a.txt"_s));
    for (const char *name : { "bad\xff.txt", "bad\xfe.txt" }) {
        const int fd = ::open(bytesOf(h.folder, name).constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    QCOMPARE(::mkdir(bytesOf(h.folder, "folder\xff").constData(), 0700), 0); // not a file
    h.click(RunOperation::AddName, addFields(u"_"_s));

    QCOMPARE(h.renamer.calls, QStringList { u"a.txt → _a.txt"_s });
    QCOMPARE(h.view.events,
        (QStringList { ExpectedOutputs::kReady, ExpectedOutputs::kUndoOn,
            ExpectedOutputs::kFinished
                + u"\n\n名前に使えない文字を含むため表示できないファイルが 2 件あり、名前を変更していません。"_s }));
}

QTEST_GUILESS_MAIN(TestPlatformPosix)
#include "tst_platform_posix.moc"
