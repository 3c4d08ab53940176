// The folder file list: its order, its memory between reads, and folders it cannot read; the
// clock that tells files made before a moment from those made after it.
#include "platform/FileClock.h"
#include "platform/FileListOrder.h"
#include "platform/FolderFileList.h"
#include "platform/FolderHandle.h"
#include "platform/OperationError.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TextName.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QStringList namesOf(const FileList &list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.names().name(i));
    return names;
}

} // namespace

class TestFileList : public QObject {
    Q_OBJECT

private slots:
    void ordersByNameIgnoringCase();
    void ordersLongNamesSharingTheirStartAsAPlainSortDoes();
    void keepsNamesListedInOrderAndOrdersTheRest_data();
    void keepsNamesListedInOrderAndOrdersTheRest();
    void leavesOutFolders();
    void keepsNamesUntilReadAgain();
    void refusesFolderItCannotRead_data();
    void refusesFolderItCannotRead();
    void fileClockBoundarySeparatesEarlierFilesFromLaterOnes();
};

// Names that differ in letter case only are one name on Windows; the POSIX test orders them.
void TestFileList::ordersByNameIgnoringCase()
{
    TestFolder folder;
    // "@", "[", "`" and "{" stand right beside the letters, and keep their places.
    QVERIFY(folder.create({ u"b"_s, u"a"_s, u"C.txt"_s, u"a1"_s, u"ｂ"_s, u"10"_s, u"9"_s, u"Éb"_s,
        u"éa"_s, u"{1"_s, u"Z1"_s, u"`1"_s, u"[1"_s, u"@1"_s }));
    FolderFileList list;
    list.read(FolderHandle(folder.path()));
    QCOMPARE(namesOf(list),
        (QStringList { u"10"_s, u"9"_s, u"@1"_s, u"[1"_s, u"`1"_s, u"a"_s, u"a1"_s, u"b"_s,
            u"C.txt"_s, u"Z1"_s, u"{1"_s, u"éa"_s, u"Éb"_s, u"ｂ"_s }));
}

// Names that agree on their first 16 bytes or more, end there or go on, in both letter cases and
// with non-ASCII letters, against a plain sort by the folded name's bytes, then the exact name.
// No two differ in letter case only, which would be one name on Windows.
void TestFileList::ordersLongNamesSharingTheirStartAsAPlainSortDoes()
{
    QStringList names;
    for (const QString &start : { u"IMG_2024-01-01_"_s, u"img_2024-01-02_"_s, u"IMG_2024-01-0"_s })
        for (const QString &end : { u""_s, u"1"_s, u"1.jpg"_s, u"2.JPG"_s, u"2"_s, u"写真"_s,
                 u"Ä.jpg"_s, u"äa.jpg"_s, u"10"_s })
            names.append(start + end);
    TestFolder folder;
    QVERIFY(folder.create(names));
    FolderFileList list;
    list.read(FolderHandle(folder.path()));

    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const QByteArray foldedA = a.toCaseFolded().toUtf8();
        const QByteArray foldedB = b.toCaseFolded().toUtf8();
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    });
    QCOMPARE(namesOf(list), names);
}

void TestFileList::keepsNamesListedInOrderAndOrdersTheRest_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::newRow("camera names") << QStringList { u"IMG_00009.JPG"_s, u"img_00010.jpg"_s,
        u"IMG_00011.JPG"_s };
    // Between names that fold alike, the first unit where they differ decides.
    QTest::newRow("letter case only") << QStringList { u"AB"_s, u"Ab"_s, u"aB"_s, u"ab"_s };
    QTest::newRow("shorter first") << QStringList { u"ab"_s, u"AB1"_s, u"ab2"_s };
    QTest::newRow("folded where a letter is not ASCII")
        << QStringList { u"e9"_s, u"Éa"_s, u"éb"_s, u"Éc"_s, u"写真"_s };
    // Each name is turned in its own room when a listing in reverse is put in order.
    QTest::newRow("names of very different lengths")
        << QStringList { u"a"_s, u"B, a long name.txt"_s, u"c"_s, u"写真のなまえ.jpg"_s };
    // The Kelvin sign folds to "k".
    QTest::newRow("a sign that folds to an ASCII letter")
        << QStringList { u"j1"_s, u"k1"_s, u"\u212A1"_s, u"\u212A2"_s, u"l1"_s };
}

// A listing in order or in reverse, and one that is either but for two neighbours, comes out in
// order; each file's identity moves with its name, whether the file numbers fit in four bytes or
// only some of them do.
void TestFileList::keepsNamesListedInOrderAndOrdersTheRest()
{
    QFETCH(QStringList, order);
    QList<QStringList> listings;
    for (const QStringList &whole : { order, QStringList(order.crbegin(), order.crend()) }) {
        listings.append(whole);
        for (qsizetype i = 0; i + 1 < whole.size(); ++i) {
            listings.append(whole);
            listings.last().swapItemsAt(i, i + 1);
        }
    }
    for (const int numberShift : { 0, 31 }) {
        const auto fileNumber = [&](qsizetype index) { return quint64(index) << numberShift; };
        for (const QStringList &listed : std::as_const(listings)) {
            PlainFiles read;
            for (const QString &name : listed) {
                read.names.append(QStringView(name));
                read.identities.files.append(fileNumber(order.indexOf(name)));
            }
            sortFileNames(read);
            QStringList sorted;
            QList<quint64> files;
            QList<quint64> expectedFiles;
            for (qsizetype i = 0; i < read.names.count(); ++i) {
                sorted.append(read.names.name(i));
                files.append(read.identities.files.at(i));
                expectedFiles.append(fileNumber(i));
            }
            QCOMPARE(sorted, order);
            QCOMPARE(files, expectedFiles);
        }
    }
}

// What makes a file hidden differs between the systems: each system's own test has its rows.
void TestFileList::leavesOutFolders()
{
    TestFolder folder;
    QVERIFY(folder.create(u"file"_s));
    QVERIFY(QDir(folder.path()).mkdir(u"sub"_s));
    FolderFileList list;
    list.read(FolderHandle(folder.path()));
    QCOMPARE(namesOf(list), QStringList { u"file"_s });
}

// Read again through the same handle, as a failed run reads its folder, the list shows what the
// folder holds by then.
void TestFileList::keepsNamesUntilReadAgain()
{
    TestFolder folder;
    QVERIFY(folder.create({ u"a"_s, u"b"_s }));
    const FolderHandle handle(folder.path());
    FolderFileList list;
    list.read(handle);
    QVERIFY(QFile::rename(folder.path() + u"a"_s, folder.path() + u"c"_s));
    QVERIFY(QFile::remove(folder.path() + u"b"_s));
    QCOMPARE(namesOf(list), (QStringList { u"a"_s, u"b"_s }));
    list.read(handle);
    QCOMPARE(namesOf(list), QStringList { u"c"_s });
}

void TestFileList::refusesFolderItCannotRead_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("empty");
    QTest::newRow("folder removed") << u"gone"_s << false;
    QTest::newRow("a file, not a folder") << u"file"_s << false;
    QTest::newRow("empty path") << QString() << true;
}

void TestFileList::refusesFolderItCannotRead()
{
    QFETCH(QString, relative);
    QFETCH(bool, empty);
    TestFolder folder;
    QVERIFY(folder.create(u"file"_s));
    FolderFileList list;
    list.read(FolderHandle(folder.path()));
    const QString path = empty ? QString() : folder.path() + relative + kPathSeparator;
    QVERIFY_THROWS_EXCEPTION(OperationError, FolderHandle { path });
}

// The undo takes a file born after the run's end for a newcomer: the boundary must lie between
// the births of the files made before it and of any file made after it, even within one tick of
// the clock that stamps files.
void TestFileList::fileClockBoundarySeparatesEarlierFilesFromLaterOnes()
{
    if (kListingGivesBirthTimes)
        QSKIP("the listing gives the birth times, which the undo compares as they are");
    TestFolder folder;
    const FolderHandle handle(folder.path());
    const auto birthOf = [&](const QString &name) {
        return currentFileIdentity(handle, TextName(name)).value_or(FileId {}).birth;
    };
    for (int round = 0; round < 20; ++round) {
        const QString earlier = u"earlier%1"_s.arg(round);
        const QString later = u"later%1"_s.arg(round);
        QVERIFY(folder.create(earlier));
        const qint64 boundary = fileClockBoundary().time;
        QVERIFY(folder.create(later));
        if (birthOf(earlier) == kUnknownBirth)
            QSKIP("the temporary folder's file system keeps no birth times");
        QVERIFY2(birthOf(earlier) <= boundary, qPrintable(earlier));
        QVERIFY2(birthOf(later) > boundary, qPrintable(later));
    }
}

QTEST_GUILESS_MAIN(TestFileList)
#include "tst_filelist.moc"
