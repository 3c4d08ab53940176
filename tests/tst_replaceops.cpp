// The replace, replace-range and delete-range runs on real folders: their new names, their
// rejections, and the take-backs after an empty new name or a clash.
#include "tests/support/ClashReason.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RunHarness.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ExpectedOutputs;

namespace {

// What a run over one file does with it.
enum class Outcome {
    Renamed, // renamed to the expected name (which may be its own)
    PassedOver, // keeps its name without a rename call
    EmptyName, // its new name is empty: the run stops with the empty-name box
};

RunFields replaceFields(const QString &search, const QString &replacement, bool exact = false)
{
    RunFields fields;
    fields.searchText = search;
    fields.replaceText = replacement;
    fields.replaceExact = exact;
    return fields;
}

RunFields rangeFields(
    const QString &start, const QString &end, const QString &replacement, bool exact = false)
{
    RunFields fields;
    fields.rangeStart = start;
    fields.rangeEnd = end;
    fields.rangeReplace = replacement;
    fields.rangeExact = exact;
    return fields;
}

RunFields deleteFields(const QString &count, DeleteSide side = DeleteSide::Front)
{
    RunFields fields;
    fields.deleteCount = count;
    fields.deleteSide = side;
    return fields;
}

// Table slots: the given names followed by the one slot that no run writes.
QStringList withSpareSlot(QStringList names)
{
    names.append(QString());
    return names;
}

// After a run that was taken back: every file holds its old name again, and the tables are as
// the run left them.
void checkTakenBack(const RunHarness<> &h, const QStringList &names, const QStringList &newNames)
{
    QCOMPARE(h.folder.contents(), TestFolder::untouched(names));
    QCOMPARE(h.oldNames(), withSpareSlot(names));
    QCOMPARE(h.newNames(), withSpareSlot(newNames));
}

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestReplaceOps : public QObject {
    Q_OBJECT

private slots:
    void newNameOfOneFile_data();
    void newNameOfOneFile();
    void emptyNameLateTakesBackEveryRename_data();
    void emptyNameLateTakesBackEveryRename();
    void clashIsTakenBack_data();
    void clashIsTakenBack();
    void deleteCount_data();
    void deleteCount();
    void rejectedFieldsRenameNothing_data();
    void rejectedFieldsRenameNothing();
};

void TestReplaceOps::newNameOfOneFile_data()
{
    QTest::addColumn<RunOperation>("operation");
    QTest::addColumn<RunFields>("fields");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Outcome>("outcome");

    const auto replace = [](const char *tag, const QString &name, const QString &search,
                             const QString &replacement, const QString &expected,
                             Outcome outcome = Outcome::Renamed) {
        for (const bool exact : { false, true }) {
            QTest::addRow("replace %s, %s", tag, exact ? "exact" : "ignoring case")
                << RunOperation::ConvName << replaceFields(search, replacement, exact) << name
                << expected << outcome;
        }
    };
    replace("every occurrence", u"abcabc.txt"_s, u"abc"_s, u"x"_s, u"xx.txt"_s);
    replace("without overlap", u"aaa.txt"_s, u"aa"_s, u"b"_s, u"ba.txt"_s);
    replace("inserted text not scanned", u"ab.txt"_s, u"a"_s, u"aa"_s, u"aab.txt"_s);
    replace("extension like any part", u"a.txt"_s, u".txt"_s, QString(), u"a"_s);
    replace("to an empty name", u"aa"_s, u"a"_s, QString(), QString(), Outcome::EmptyName);
    QTest::newRow("replace ignoring case")
        << RunOperation::ConvName << replaceFields(u"abc"_s, u"x"_s) << u"ABC.txt"_s << u"x.txt"_s
        << Outcome::Renamed;
    QTest::newRow("replace exact renames to the same name")
        << RunOperation::ConvName << replaceFields(u"abc"_s, u"x"_s, true) << u"ABC.txt"_s
        << u"ABC.txt"_s << Outcome::Renamed;
    QTest::newRow("replace ignoring width and kana")
        << RunOperation::ConvName << replaceFields(u"てすと"_s, u"test"_s) << u"ﾃｽﾄ.txt"_s
        << u"test.txt"_s << Outcome::Renamed;
    // An ASCII name is read as its bytes: the rule's texts need not be ASCII for that, and a
    // name that is not ASCII is read as text.
    QTest::newRow("replace in an ASCII name, full-width search text ignoring case")
        << RunOperation::ConvName << replaceFields(u"ＩＭＧ＿"_s, u"x"_s) << u"img_1.jpg"_s
        << u"x1.jpg"_s << Outcome::Renamed;
    QTest::newRow("replace in an ASCII name, Kelvin sign ignoring case")
        << RunOperation::ConvName << replaceFields(u"\u212A"_s, u"c"_s) << u"kK.txt"_s
        << u"cc.txt"_s << Outcome::Renamed;
    QTest::newRow("replace in an ASCII name, full-width search text exact")
        << RunOperation::ConvName << replaceFields(u"ＩＭＧ"_s, u"x"_s, true) << u"IMG.jpg"_s
        << u"IMG.jpg"_s << Outcome::Renamed;
    QTest::newRow("replace in a full-width name, ASCII search text ignoring case")
        << RunOperation::ConvName << replaceFields(u"img"_s, u"x"_s) << u"ＩＭＧ_1.jpg"_s
        << u"x_1.jpg"_s << Outcome::Renamed;
    replace("in an ASCII name, a Japanese replacement", u"IMG_1.JPG"_s, u"IMG_"_s, u"旅行_"_s,
        u"旅行_1.JPG"_s);
    replace("in an ASCII name, a replacement beyond 16 bits", u"a.a"_s, u"a"_s, u"😀"_s, u"😀.😀"_s);
    replace("in a Japanese name, an ASCII replacement", u"写真IMG.jpg"_s, u"IMG"_s, u"x"_s,
        u"写真x.jpg"_s);

    const auto range
        = [](const char *tag, const QString &name, const QString &start, const QString &end,
              const QString &replacement, const QString &expected, Outcome outcome) {
              for (const bool exact : { false, true }) {
                  QTest::addRow("range %s, %s", tag, exact ? "exact" : "ignoring case")
                      << RunOperation::ConvRange << rangeFields(start, end, replacement, exact)
                      << name << expected << outcome;
              }
          };
    range("brackets", u"abc[tag]def.txt"_s, u"["_s, u"]"_s, u"X"_s, u"abcXdef.txt"_s,
        Outcome::Renamed);
    range("removed everywhere", u"(1)a(1).txt"_s, u"("_s, u")"_s, QString(), u"a.txt"_s,
        Outcome::Renamed);
    range("ends at the end marker's first character", u"a[[x]]b.txt"_s, u"[["_s, u"]]"_s, u"Y"_s,
        u"aY]b.txt"_s, Outcome::Renamed);
    range("end marker inside the start marker", u"x--y.txt"_s, u"--"_s, u"-"_s, u"+"_s,
        u"x+y.txt"_s, Outcome::Renamed);
    range(
        "equal markers", u"banana.txt"_s, u"a"_s, u"a"_s, u"X"_s, u"bXna.txt"_s, Outcome::Renamed);
    range("no end marker behind the start", u"]x[.txt"_s, u"["_s, u"]"_s, u"Z"_s, u"]x[.txt"_s,
        Outcome::PassedOver);
    range("to an empty name", u"(x)"_s, u"("_s, u")"_s, QString(), QString(), Outcome::EmptyName);
    QTest::newRow("range markers ignoring case")
        << RunOperation::ConvRange << rangeFields(u"a"_s, u"b"_s, u"-"_s) << u"XAyB.txt"_s
        << u"X-.txt"_s << Outcome::Renamed;
    QTest::newRow("range markers exact, kept")
        << RunOperation::ConvRange << rangeFields(u"a"_s, u"b"_s, u"-"_s, true) << u"XAyB.txt"_s
        << u"XAyB.txt"_s << Outcome::PassedOver;
    QTest::newRow("range replaced exactly only")
        << RunOperation::ConvRange << rangeFields(u"("_s, u")"_s, QString()) << u"(A)(a).txt"_s
        << u"(a).txt"_s << Outcome::Renamed;
    QTest::newRow("range in an ASCII name, full-width markers ignoring case")
        << RunOperation::ConvRange << rangeFields(u"［"_s, u"］"_s, u"旅"_s) << u"a[b]c.txt"_s
        << u"a旅c.txt"_s << Outcome::Renamed;
    QTest::newRow("range in an ASCII name, full-width markers exact")
        << RunOperation::ConvRange << rangeFields(u"［"_s, u"］"_s, u"x"_s, true) << u"a[b]c.txt"_s
        << u"a[b]c.txt"_s << Outcome::PassedOver;
    range("in a Japanese name", u"写真[1]写真[1].jpg"_s, u"["_s, u"]"_s, u"x"_s,
        u"写真x写真x.jpg"_s, Outcome::Renamed);
    QTest::newRow("range replacement equal to the range")
        << RunOperation::ConvRange << rangeFields(u"["_s, u"]"_s, u"[a]"_s) << u"[a].txt"_s
        << u"[a].txt"_s << Outcome::Renamed;

    const auto erase
        = [](const char *tag, const QString &name, const QString &count, DeleteSide side,
              const QString &expected, Outcome outcome = Outcome::Renamed) {
              QTest::addRow("delete %s", tag) << RunOperation::DelRange << deleteFields(count, side)
                                              << name << expected << outcome;
          };
    erase("front 1, every occurrence", u"photo.jpg"_s, u"1"_s, DeleteSide::Front, u"hoto.jg"_s);
    // "abab.txt" would become ".txt", a name the list hides, which is refused on POSIX.
    erase("front 2, twice", u"ababc.txt"_s, u"2"_s, DeleteSide::Front, u"c.txt"_s);
    erase("front 2, without overlap", u"aaa.txt"_s, u"2"_s, DeleteSide::Front, u"a.txt"_s);
    erase("back 4, the extension", u"memo.txt"_s, u"4"_s, DeleteSide::Back, u"memo"_s);
    erase("back 1", u"data.txt"_s, u"1"_s, DeleteSide::Back, u"daa.x"_s);
    erase("front 3, exact case", u"Abc_abc.txt"_s, u"3"_s, DeleteSide::Front, u"_abc.txt"_s);
    erase("front 2.5 takes 2", u"ababc.txt"_s, u"2.5"_s, DeleteSide::Front, u"c.txt"_s);
    erase("front 3.5 takes 4", u"a.b_a.b_"_s, u"3.5"_s, DeleteSide::Front, QString(),
        Outcome::EmptyName);
    erase("back, count as long as the name", u"ab"_s, u"2"_s, DeleteSide::Back, QString(),
        Outcome::EmptyName);
    erase("front, count beyond the name", u"ab"_s, u"300"_s, DeleteSide::Front, QString(),
        Outcome::EmptyName);
    erase("back, count beyond the name", u"abc.txt"_s, u"10"_s, DeleteSide::Back, QString(),
        Outcome::EmptyName);
    erase("count 0 renames to the same name", u"ab"_s, u"0"_s, DeleteSide::Front, u"ab"_s);
    erase("front 2 of a Japanese name", u"写真a写真.jpg"_s, u"2"_s, DeleteSide::Front, u"a.jpg"_s);
    erase("back 4 of a name beyond 16 bits", u"x😀😀x😀😀"_s, u"4"_s, DeleteSide::Back, u"xx"_s);
}

void TestReplaceOps::newNameOfOneFile()
{
    QFETCH(RunOperation, operation);
    QFETCH(RunFields, fields);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(Outcome, outcome);

    RunHarness h;
    QVERIFY(h.folder.create(name));
    h.click(operation, fields);

    QCOMPARE(h.oldNames(), withSpareSlot({ name }));
    QCOMPARE(h.newNames(), withSpareSlot({ expected }));
    if (outcome == Outcome::EmptyName) {
        QCOMPARE(h.view.events, QStringList { kEmptyName });
        QCOMPARE(h.renamer.calls, QStringList());
        QCOMPARE(h.folder.contents(), TestFolder::untouched({ name }));
        return;
    }
    QCOMPARE(h.view.events, kCompleted);
    QCOMPARE(h.renamer.calls,
        outcome == Outcome::Renamed ? QStringList { name + u" → "_s + expected } : QStringList());
    QCOMPARE(h.folder.contents(), (QMap<QString, QByteArray> { { expected, name.toUtf8() } }));
}

void TestReplaceOps::emptyNameLateTakesBackEveryRename_data()
{
    QTest::addColumn<RunOperation>("operation");
    QTest::addColumn<RunFields>("fields");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("newNames");

    QTest::newRow("replace") << RunOperation::ConvName << replaceFields(u"B"_s, QString())
                             << QStringList { u"b1.txt"_s, u"b2.txt"_s, u"bb"_s }
                             << QStringList { u"1.txt"_s, u"2.txt"_s, QString() };
    QTest::newRow("replace range")
        << RunOperation::ConvRange << rangeFields(u"("_s, u")"_s, QString())
        << QStringList { u"(1)a.txt"_s, u"(2)b.txt"_s, u"(x)"_s }
        << QStringList { u"a.txt"_s, u"b.txt"_s, QString() };
    QTest::newRow("delete range") << RunOperation::DelRange << deleteFields(u"3"_s)
                                  << QStringList { u"abc1.txt"_s, u"abd2.txt"_s, u"xyz"_s }
                                  << QStringList { u"1.txt"_s, u"2.txt"_s, QString() };
}

void TestReplaceOps::emptyNameLateTakesBackEveryRename()
{
    QFETCH(RunOperation, operation);
    QFETCH(RunFields, fields);
    QFETCH(QStringList, names);
    QFETCH(QStringList, newNames);

    RunHarness h;
    QVERIFY(h.folder.create(names));
    h.click(operation, fields);

    // Only the box: the status line and the undo button are left as they were.
    QCOMPARE(h.view.events, QStringList { kEmptyName });
    QCOMPARE(h.renamer.calls,
        (QStringList { names[0] + u" → "_s + newNames[0], names[1] + u" → "_s + newNames[1],
            newNames[1] + u" → "_s + names[1], newNames[0] + u" → "_s + names[0] }));
    checkTakenBack(h, names, newNames);
}

void TestReplaceOps::clashIsTakenBack_data()
{
    QTest::addColumn<RunOperation>("operation");
    QTest::addColumn<RunFields>("fields");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("newNames");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("failed"); // the rename that failed

    QTest::newRow("replace onto a file not yet renamed")
        << RunOperation::ConvName << replaceFields(u"1"_s, u"2"_s)
        << QStringList { u"a1.txt"_s, u"b1.txt"_s, u"b2.txt"_s }
        << QStringList { u"a2.txt"_s, u"b2.txt"_s, QString() }
        << QStringList { u"a1.txt → a2.txt"_s, u"b1.txt → b2.txt"_s, u"a2.txt → a1.txt"_s }
        << u"b1.txt → b2.txt"_s;
    // b.txt has no markers: passed over, yet inside the take-back, where it is renamed to itself.
    QTest::newRow("replace range with a file without markers")
        << RunOperation::ConvRange << rangeFields(u"["_s, u"]"_s, u"Z"_s)
        << QStringList { u"a[x].txt"_s, u"b.txt"_s, u"c[y].txt"_s, u"cZ.txt"_s }
        << QStringList { u"aZ.txt"_s, u"b.txt"_s, u"cZ.txt"_s, QString() }
        << QStringList { u"a[x].txt → aZ.txt"_s, u"c[y].txt → cZ.txt"_s, u"b.txt → b.txt"_s,
               u"aZ.txt → a[x].txt"_s }
        << u"c[y].txt → cZ.txt"_s;
    QTest::newRow("delete range giving two files one name")
        << RunOperation::DelRange << deleteFields(u"2"_s)
        << QStringList { u"ab1.txt"_s, u"ac1.txt"_s } << QStringList { u"1.txt"_s, u"1.txt"_s }
        << QStringList { u"ab1.txt → 1.txt"_s, u"ac1.txt → 1.txt"_s, u"1.txt → ab1.txt"_s }
        << u"ac1.txt → 1.txt"_s;
}

void TestReplaceOps::clashIsTakenBack()
{
    QFETCH(RunOperation, operation);
    QFETCH(RunFields, fields);
    QFETCH(QStringList, names);
    QFETCH(QStringList, newNames);
    QFETCH(QStringList, calls);
    QFETCH(QString, failed);

    RunHarness h;
    QVERIFY(h.folder.create(names));
    h.click(operation, fields);

    QCOMPARE(h.view.events, QStringList { trappedAt(failed, clashReason()) });
    QCOMPARE(h.renamer.calls, calls);
    checkTakenBack(h, names, newNames);
}

void TestReplaceOps::deleteCount_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("newNames"); // empty: failed at the first file

    const QStringList names { u"aa1.txt"_s, u"bb2.txt"_s };
    QTest::newRow("0 renames every file to itself") << u"0"_s << names << names;
    QTest::newRow("pasted 2.5 takes 2")
        << u"2.5"_s << names << QStringList { u"1.txt"_s, u"2.txt"_s };
    QTest::newRow("blanks around the count")
        << u" 2 "_s << names << QStringList { u"1.txt"_s, u"2.txt"_s };
    QTest::newRow("pasted -1") << u"-1"_s << names << QStringList();
    QTest::newRow("beyond 32 bits") << u"99999999999"_s << names << QStringList();
    QTest::newRow("-1 in an empty folder completes") << u"-1"_s << QStringList() << QStringList();
}

void TestReplaceOps::deleteCount()
{
    QFETCH(QString, count);
    QFETCH(QStringList, names);
    QFETCH(QStringList, newNames);

    RunHarness h;
    QVERIFY(h.folder.create(names));
    h.click(RunOperation::DelRange, deleteFields(count));

    QCOMPARE(h.oldNames(), withSpareSlot(names));
    if (newNames.isEmpty() && !names.isEmpty()) {
        // The count fails under the trap at the first file: nothing to rename back.
        QCOMPARE(h.view.events, QStringList { kTrapped });
        QCOMPARE(h.renamer.calls, QStringList());
        QCOMPARE(h.newNames(), QStringList(names.size() + 1));
        QCOMPARE(h.folder.contents(), TestFolder::untouched(names));
        return;
    }
    QCOMPARE(h.view.events, kCompleted);
    QCOMPARE(h.newNames(), withSpareSlot(newNames));
    QStringList renamedTo = newNames;
    renamedTo.sort();
    QCOMPARE(h.folder.names(), renamedTo);
}

void TestReplaceOps::rejectedFieldsRenameNothing_data()
{
    QTest::addColumn<RunOperation>("operation");
    QTest::addColumn<RunFields>("fields");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("replace, empty search text")
        << RunOperation::ConvName << replaceFields(QString(), u"x"_s)
        << QStringList { kReplaceTextEmpty };
    QTest::newRow("delete, empty count")
        << RunOperation::DelRange << deleteFields(QString()) << QStringList { kCountInvalid };
    QTest::newRow("delete, letters")
        << RunOperation::DelRange << deleteFields(u"abc"_s) << QStringList { kCountInvalid };
    QTest::newRow("delete, thousands separator")
        << RunOperation::DelRange << deleteFields(u"1,000"_s) << QStringList { kCountInvalid };
    QTest::newRow("range, empty start marker silently")
        << RunOperation::ConvRange << rangeFields(QString(), u"]"_s, u"x"_s) << QStringList();
    QTest::newRow("range, empty end marker silently")
        << RunOperation::ConvRange << rangeFields(u"["_s, QString(), u"x"_s) << QStringList();
}

void TestReplaceOps::rejectedFieldsRenameNothing()
{
    QFETCH(RunOperation, operation);
    QFETCH(RunFields, fields);
    QFETCH(QStringList, events);

    const QStringList names { u"[a].txt"_s, u"b.txt"_s };
    RunHarness h;
    QVERIFY(h.folder.create(names));
    // A completed run first: the rejected click still empties its tables and leaves its undo.
    h.click(RunOperation::ConvName, replaceFields(u"zzz"_s, u"y"_s));
    QCOMPARE(h.view.takeEvents(), kCompleted);
    QCOMPARE(h.newNames(), withSpareSlot(names));
    h.renamer.calls.clear();

    h.click(operation, fields);

    QCOMPARE(h.view.events, events);
    QCOMPARE(h.renamer.calls, QStringList());
    QCOMPARE(h.folder.contents(), TestFolder::untouched(names));
    QCOMPARE(h.oldNames(), QStringList(names.size() + 1));
    QCOMPARE(h.newNames(), QStringList(names.size() + 1));
}

QTEST_GUILESS_MAIN(TestReplaceOps)
#include "tst_replaceops.moc"
