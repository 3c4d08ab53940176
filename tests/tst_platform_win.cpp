// Windows' own name rules: letter case does not tell names apart, names cannot end in a blank or
// a dot or hold the reserved characters, and hidden is an attribute rather than a leading ".".
#include "platform/EndRequests.h"
#include "platform/FolderFileList.h"
#include "platform/FolderHandle.h"
#include "platform/NoReplaceRename.h"
#include "platform/OperationError.h"
#include "platform/TextFile.h"
#include "platform/win/LongPaths.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RefusedRename.h"
#include "tests/support/RunHarness.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TextName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <windows.h>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A second path to a folder, other than its own.
enum class SecondPath { DriveLetter, UnixDrive, CaseVariant };

// The folder's path on Wine's drive Z:, which holds the whole Unix file system; nothing outside
// Wine.
std::optional<QString> unixDrivePath(const QString &path)
{
    using UnixFileName = char *(CDECL *)(const wchar_t *);
    const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixFileName)
        return std::nullopt;
    char *const unixPath = unixFileName(reinterpret_cast<const wchar_t *>(path.utf16()));
    if (!unixPath)
        return std::nullopt;
    const QString onZ = u"Z:"_s + QDir::toNativeSeparators(QString::fromUtf8(unixPath));
    HeapFree(GetProcessHeap(), 0, unixPath);
    return withTrailingSeparator(onZ);
}

} // namespace

Q_DECLARE_METATYPE(SecondPath)

class TestPlatformWin : public QObject {
    Q_OBJECT

private slots:
    void sessionEndWaitsForTheWork();
    void caseVariantIsTheSameFile();
    void ownFilesLeftOutWhateverPathReachesTheirFolder_data();
    void ownFilesLeftOutWhateverPathReachesTheirFolder();
    void renameOntoCaseVariantOfAnotherFileIsRefused();
    void caseOnlyRunAndItsUndoChangeTheNames();
    void refusesNamesWindowsCannotHold_data();
    void refusesNamesWindowsCannotHold();
    void runEndingNamesInBlanksOrDotsIsTakenBack_data();
    void runEndingNamesInBlanksOrDotsIsTakenBack();
    void listLeavesOutHiddenAndSystemFilesOnly();
    void runLeavesDeviceNamesAlone();
    void fileMadeAgainUnderItsNameIsAnotherFile();
    void folderHeldByTheRunCannotBeSwapped();
    void undoPutsBackAFileHiddenSinceTheRun();
    void settingsTextIsInTheAnsiCodePage_data();
    void settingsTextIsInTheAnsiCodePage();
    void extendedLengthPathOf_data();
    void extendedLengthPathOf();
    void workFolderLongerThanMaxPathIsRenamed();
};

// The test folder's file system folds letter case, as every Windows file system does.
void TestPlatformWin::caseVariantIsTheSameFile()
{
    TestFolder folder;
    QVERIFY(folder.create(u"a.txt"_s));
    QVERIFY(!folder.create(u"A.TXT"_s));
    QCOMPARE(folder.names(), QStringList { u"a.txt"_s });
}

void TestPlatformWin::ownFilesLeftOutWhateverPathReachesTheirFolder_data()
{
    QTest::addColumn<SecondPath>("way");
    QTest::newRow("a second drive letter, as subst gives") << SecondPath::DriveLetter;
    QTest::newRow("the folder's path on Wine's drive Z:") << SecondPath::UnixDrive;
    QTest::newRow("another letter case") << SecondPath::CaseVariant;
}

// An add over the program's folder, reached by another path than the program's own, renames
// every file but the program's: the folder is the same by volume and file ID.
void TestPlatformWin::ownFilesLeftOutWhateverPathReachesTheirFolder()
{
    QFETCH(SecondPath, way);

    TestFolder folder;
    const QStringList ownNames { u"kestrin.exe"_s, u"Filepath.ini"_s, u"Qt6Core.dll"_s };
    QVERIFY(folder.create(ownNames + QStringList { u"a.txt"_s }));
    const QString program = QDir::toNativeSeparators(folder.path());
    QString work;
    switch (way) {
    case SecondPath::DriveLetter: {
        // The test's set-up links the letter to drive C:, which holds the temporary folders.
        const QString drive = qEnvironmentVariable("KESTRIN_SECOND_DRIVE");
        if (drive.isEmpty() || !program.startsWith(u"C:\\"_s, Qt::CaseInsensitive))
            QSKIP("no second drive letter for the temporary folder's drive C:");
        work = drive + program.mid(2);
        break;
    }
    case SecondPath::UnixDrive: {
        const std::optional<QString> onZ = unixDrivePath(program);
        if (!onZ)
            QSKIP("only Wine has a drive Z: for the Unix file system");
        work = *onZ;
        break;
    }
    case SecondPath::CaseVariant:
        work = program.toUpper();
        break;
    }
    QVERIFY2(QFileInfo::exists(work + u"a.txt"_s), qPrintable(work));
    QVERIFY(work != program);

    QStringList ownFiles;
    for (const QString &name : ownNames)
        ownFiles.append(program + name);
    FolderFileList files(ownFiles);
    NoReplaceRename renamer;
    RecordingView view;
    BatchRun run(files, renamer, view);
    run.cmdFrmmain_Click(RunOperation::AddName, work, addFields(u"z"_s));

    QCOMPARE(view.events, ExpectedOutputs::kCompleted);
    QCOMPARE(folder.names(),
        (QStringList { u"Filepath.ini"_s, u"Qt6Core.dll"_s, u"kestrin.exe"_s, u"za.txt"_s }));
}

void TestPlatformWin::renameOntoCaseVariantOfAnotherFileIsRefused()
{
    TestFolder folder;
    QVERIFY(folder.create({ u"a"_s, u"b"_s }));
    QVERIFY_THROWS_EXCEPTION(OperationError,
        NoReplaceRename().rename(FolderHandle(folder.path()), TextName(u"b"_s), TextName(u"A"_s)));
    QCOMPARE(folder.contents(), TestFolder::untouched({ u"a"_s, u"b"_s }));
    QCOMPARE(folder.escaped(), QStringList());
}

// A run whose new names differ from the old ones in letter case only, and its undo, both change
// the names on disk and say so truthfully.
void TestPlatformWin::caseOnlyRunAndItsUndoChangeTheNames()
{
    RunHarness h;
    QVERIFY(h.folder.create({ u"photo.jpg"_s, u"memo.txt"_s }));
    RunFields fields;
    fields.searchText = u"o"_s;
    fields.replaceText = u"O"_s;
    h.click(RunOperation::ConvName, fields);
    QCOMPARE(h.view.events, ExpectedOutputs::kCompleted);
    QCOMPARE(h.folder.contents(),
        (QMap<QString, QByteArray> {
            { u"memO.txt"_s, "memo.txt" }, { u"phOtO.jpg"_s, "photo.jpg" } }));

    h.view.events.clear();
    h.run.cmdUndo_Click();
    QCOMPARE(h.folder.contents(), TestFolder::untouched({ u"photo.jpg"_s, u"memo.txt"_s }));
    QCOMPARE(h.folder.escaped(), QStringList());
}

void TestPlatformWin::refusesNamesWindowsCannotHold_data()
{
    QTest::addColumn<QString>("newName");
    // Windows drops them, so the file would end up under another name.
    QTest::newRow("trailing blank") << u"b "_s;
    QTest::newRow("trailing dot") << u"b."_s;
    QTest::newRow("trailing dots and blanks") << u"b . "_s;
    QTest::newRow("backslash, the separator") << u"sub\\a"_s;
    QTest::newRow("colon, a stream or drive") << u"b:stream"_s;
    QTest::newRow("asterisk") << u"b*"_s;
    QTest::newRow("question mark") << u"b?"_s;
    QTest::newRow("double quote") << u"b\""_s;
    QTest::newRow("angle brackets") << u"<b>"_s;
    QTest::newRow("vertical bar") << u"b|c"_s;
    QTest::newRow("control character") << u"b\tc"_s;
    QTest::newRow("device name") << u"CON"_s;
    QTest::newRow("device name in other case, with an extension") << u"com1.txt"_s;
    QTest::newRow("device name with a blank before the extension") << u"nul .txt"_s;
    QTest::newRow("console input") << u"CONIN$"_s;
    QTest::newRow("console output, with an extension") << u"conout$.log"_s;
    QTest::newRow("port with a superscript digit") << u"COM\u00b2"_s;
    QTest::newRow("printer port with a superscript digit, with an extension") << u"lpt\u00b3.txt"_s;
}

void TestPlatformWin::refusesNamesWindowsCannotHold()
{
    QFETCH(QString, newName);
    checkRenameRefused(newName);
}

void TestPlatformWin::runEndingNamesInBlanksOrDotsIsTakenBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("newName");
    QTest::newRow("blanks") << u"  "_s << u"a  "_s;
    QTest::newRow("a dot") << u"."_s << u"a."_s;
}

void TestPlatformWin::runEndingNamesInBlanksOrDotsIsTakenBack()
{
    QFETCH(QString, text);
    QFETCH(QString, newName);
    RunHarness h;
    QVERIFY(h.folder.create({ u"a"_s, u"b"_s }));
    h.click(RunOperation::AddName, addFields(text, AddPlace::Back));

    QCOMPARE(h.view.events,
        QStringList { ExpectedOutputs::trappedAt(
            u"a → "_s + newName, ExpectedOutputs::notAFileName(newName)) });
    QCOMPARE(h.folder.contents(), TestFolder::untouched({ u"a"_s, u"b"_s }));
}

// Hidden and system are attributes on Windows; a leading "." is part of an ordinary name.
void TestPlatformWin::listLeavesOutHiddenAndSystemFilesOnly()
{
    TestFolder folder;
    QVERIFY(folder.create({ u"b.txt"_s, u".dotted"_s, u"hidden"_s, u"system"_s }));
    QVERIFY(QDir(folder.path()).mkdir(u"folder"_s));
    for (const auto &[name, attribute] : { std::pair { u"hidden"_s, FILE_ATTRIBUTE_HIDDEN },
             std::pair { u"system"_s, FILE_ATTRIBUTE_SYSTEM } }) {
        const QString path = QDir::toNativeSeparators(folder.path() + name);
        QVERIFY(SetFileAttributesW(reinterpret_cast<const wchar_t *>(path.utf16()), attribute));
    }

    FolderFileList list;
    list.read(FolderHandle(folder.path()));
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.names().name(i));
    QCOMPARE(names, (QStringList { u".dotted"_s, u"b.txt"_s }));
}

// Files under device names (made through another subsystem, or by a program that bypasses the
// names' check) cannot be renamed by their names: the run leaves them alone and counts them.
void TestPlatformWin::runLeavesDeviceNamesAlone()
{
    const QStringList devices { u"CONIN$"_s, u"CONOUT$.txt"_s, u"COM\u00b9"_s, u"LPT\u00b3.log"_s,
        u"AUX"_s };
    RunHarness h;
    QVERIFY(h.folder.create(u"a.txt"_s));
    for (const QString &name : devices) {
        // The extended-length form takes the name as it is, without the device check.
        const QString path = u"\\\\?\\"_s + QDir::toNativeSeparators(h.folder.path()) + name;
        const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()),
            GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY2(file != INVALID_HANDLE_VALUE, qPrintable(name));
        CloseHandle(file);
    }
    h.click(RunOperation::AddName, addFields(u"x"_s));

    QCOMPARE(h.renamer.calls, QStringList { u"a.txt → xa.txt"_s });
    QCOMPARE(h.view.events.last(),
        ExpectedOutputs::kFinished
            + u"\n\nWindows のファイル名に使えない名前（CON "
              u"などの予約名、末尾が「.」か空白の名前など）"
              u"のファイルが 5 件あり、名前を変更していません。"_s);
}

// The read gives each file's ID and creation time, which the undo's own read compares with what
// the run recorded: a file removed and made again under its name is not the one the run renamed.
void TestPlatformWin::fileMadeAgainUnderItsNameIsAnotherFile()
{
    TestFolder folder;
    QVERIFY(folder.create(u"a"_s));
    const FolderHandle handle(folder.path());
    FolderFileList before;
    before.read(handle);
    QVERIFY(before.identities().at(0).birth != kUnknownBirth);

    QVERIFY(QFile::remove(folder.path() + u"a"_s));
    // Wine gives a file's last change as its creation time, and ext4 gives the freed inode number
    // to the next file at once: the pause lets the clock that stamps files move on, so that the
    // two files differ there as they always do on Windows, by their file IDs.
    QTest::qSleep(50);
    QVERIFY(folder.create(u"a"_s, "new"));
    FolderFileList after;
    after.read(handle);
    QCOMPARE(after.names().name(0), u"a"_s);
    QVERIFY(after.identities().at(0) != before.identities().at(0));
}

// The click holds the work folder open without sharing its deletion, so no other process can move
// it away, or put another folder in its place, in the middle of the run. Between the run and the
// undo it can; the undo then touches neither folder and says why.
void TestPlatformWin::folderHeldByTheRunCannotBeSwapped()
{
    const QStringList names { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s };
    const QStringList renamed { u"_a.txt"_s, u"_b.txt"_s, u"_c.txt"_s };
    RunHarness h;
    QVERIFY(h.folder.create(names));
    QString path = h.folder.path();
    path.chop(1);
    const QString moved = h.folder.beside(u"moved"_s);
    bool movedDuringTheRun = false;
    h.renamer.beforeCall = [&](int call) {
        if (call == 2)
            movedDuringTheRun = QDir().rename(path, moved);
    };
    h.click(RunOperation::AddName, addFields(u"_"_s));
    QVERIFY(!movedDuringTheRun);
    QCOMPARE(h.view.takeEvents(), ExpectedOutputs::kCompleted);
    QCOMPARE(h.folder.names(), renamed);

    h.renamer.beforeCall = nullptr;
    QVERIFY(QDir().rename(path, moved));
    QVERIFY(QDir().mkdir(path));
    for (const QString &name : renamed)
        QVERIFY(QFile(path + kPathSeparator + name).open(QIODevice::WriteOnly));
    h.run.cmdUndo_Click();

    const QStringList events = h.view.takeEvents();
    QVERIFY(!events.isEmpty());
    QVERIFY2(events.first().startsWith(
                 u"box: ERROR: 作業フォルダが実行したときのフォルダではなくなっているため"_s),
        qPrintable(events.first()));
    QCOMPARE(QDir(moved).entryList(QDir::Files), renamed);
    QCOMPARE(QDir(path).entryList(QDir::Files), renamed);
}

// A file hidden since the run is no longer listed, yet it is still the run's file: the undo asks
// the file system for it by its name and puts it back.
void TestPlatformWin::undoPutsBackAFileHiddenSinceTheRun()
{
    const QStringList names { u"a.txt"_s, u"b.txt"_s };
    RunHarness h;
    QVERIFY(h.folder.create(names));
    h.click(RunOperation::AddName, addFields(u"_"_s));
    QCOMPARE(h.view.takeEvents(), ExpectedOutputs::kCompleted);
    const QString hidden = QDir::toNativeSeparators(h.folder.path() + u"_b.txt"_s);
    QVERIFY(SetFileAttributesW(
        reinterpret_cast<const wchar_t *>(hidden.utf16()), FILE_ATTRIBUTE_HIDDEN));

    h.run.cmdUndo_Click();

    QCOMPARE(h.folder.names(), names);
    QCOMPARE(
        h.view.events, (QStringList { ExpectedOutputs::kFinished, ExpectedOutputs::kUndoOff }));
}

void TestPlatformWin::settingsTextIsInTheAnsiCodePage_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("bytes"); // empty: the write fails, and no file is made
    QTest::newRow("Japanese, in Shift_JIS")
        << u"C:\\写真\\"_s << QByteArray("C:\\\x8e\xca\x90\x5e\\\r\n");
    QTest::newRow("Korean, which Shift_JIS lacks") << u"C:\\사진\\"_s << QByteArray();
}

// The settings file is in the ANSI code page, as the program's settings always were on Windows; a
// folder that the code page cannot hold fails to be written rather than coming back as "?".
void TestPlatformWin::settingsTextIsInTheAnsiCodePage()
{
    QFETCH(QString, line);
    QFETCH(QByteArray, bytes);
    if (GetACP() != 932)
        QSKIP("the rows are for the code page of Japanese Windows, which the build script sets");
    TestFolder folder;
    const QString path = folder.path() + u"Filepath.ini"_s;
    if (bytes.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(OperationError, writeTextLines(path, { line }));
        QVERIFY(!QFile::exists(path));
        return;
    }
    writeTextLines(path, { line });
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QCOMPARE(readTextLines(path, 1024), QStringList { line });
}

// The end of the session reaches the program's windows as WM_ENDSESSION, after which Windows ends
// the process: the hook brings the work to its end there; a session that goes on does not.
void TestPlatformWin::sessionEndWaitsForTheWork()
{
    int endsNow = 0;
    const EndRequests hooks([] {}, [&] { ++endsNow; });
    const HWND window = CreateWindowExW(
        0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    QVERIFY(window);
    QVERIFY(PostMessageW(window, WM_ENDSESSION, FALSE, 0));
    QVERIFY(PostMessageW(window, WM_ENDSESSION, TRUE, 0));
    // The messages come in order: once the second has come, the first has too.
    QTRY_VERIFY(endsNow > 0);
    QCOMPARE(endsNow, 1);
    DestroyWindow(window);
}

void TestPlatformWin::extendedLengthPathOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extended"); // empty: refused
    QTest::newRow("drive") << u"C:\\写真\\2026\\"_s << u"\\\\?\\C:\\写真\\2026\\"_s;
    QTest::newRow("drive's root") << u"d:\\"_s << u"\\\\?\\d:\\"_s;
    QTest::newRow("forward slashes, dots and doubled separators")
        << u"C:/a/./b/../c//d.txt"_s << u"\\\\?\\C:\\a\\c\\d.txt"_s;
    QTest::newRow("share") << u"\\\\server\\share\\photos\\"_s
                           << u"\\\\?\\UNC\\server\\share\\photos\\"_s;
    QTest::newRow("share with forward slashes")
        << u"//server/share/a.txt"_s << u"\\\\?\\UNC\\server\\share\\a.txt"_s;
    QTest::newRow("already extended, kept literally")
        << u"\\\\?\\C:\\a\\..\\b"_s << u"\\\\?\\C:\\a\\..\\b"_s;
    QTest::newRow("already extended share")
        << u"\\\\?\\UNC\\server\\share\\"_s << u"\\\\?\\UNC\\server\\share\\"_s;
    QTest::newRow("relative") << u"photos\\2026"_s << QString();
    QTest::newRow("rooted on the current drive") << u"\\photos"_s << QString();
    QTest::newRow("relative to a drive's current folder") << u"C:photos"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

// Every file call takes the extended-length form, which Windows limits to 32,767 characters
// rather than MAX_PATH, without the long-path setting that is off by default.
void TestPlatformWin::extendedLengthPathOf()
{
    QFETCH(QString, path);
    QFETCH(QString, extended);
    QCOMPARE(extendedLengthPath(path), extended);
}

// A work folder whose path has 300 characters, past the old limit of 260: the run lists and
// renames its files and the undo puts them back.
void TestPlatformWin::workFolderLongerThanMaxPathIsRenamed()
{
    TestFolder base;
    QString folder = base.path().chopped(1);
    while (folder.size() < 300 - 1) {
        const qsizetype room = 300 - 1 - folder.size() - 1; // a separator before, one after
        folder += u'\\' + QString(std::min<qsizetype>(room, 100), u'd');
    }
    folder += u'\\';
    QCOMPARE(folder.size(), 300);
    QVERIFY(QDir().mkpath(folder));
    for (const QString &name : { u"a.txt"_s, u"b.txt"_s }) {
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    RunHarness h;
    h.run.cmdFrmmain_Click(RunOperation::AddName, folder, addFields(u"x"_s));
    QCOMPARE(h.view.events.last(), ExpectedOutputs::kFinished);
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList { u"xa.txt"_s, u"xb.txt"_s }));
    h.run.cmdUndo_Click();
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList { u"a.txt"_s, u"b.txt"_s }));
}

QTEST_GUILESS_MAIN(TestPlatformWin)
#include "tst_platform_win.moc"
