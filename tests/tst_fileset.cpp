#include "platform/FileNames.h"
#include "settings/basFileset.h"
#include "tests/support/NativePath.h"
#include "tests/support/ScriptedFolderPicker.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestFileset : public QObject {
    Q_OBJECT

private slots:
    void fixpath_data();
    void fixpath();
    void browsefolder_data();
    void browsefolder();
};

void TestFileset::fixpath_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no separator: appended") << native(u"/a"_s) << native(u"/a/"_s);
    QTest::newRow("trailing separator: unchanged") << native(u"/a/"_s) << native(u"/a/"_s);
    // Trailing spaces are stray on Windows, which drops them from names, and part of the folder's
    // name on POSIX, where "a " is another folder than "a".
    const bool keep = kTrailingSpacesBelongToName;
    QTest::newRow("outer spaces: leading kept, trailing as the platform's names take them")
        << native(u" /a  "_s) << native(keep ? u" /a  /"_s : u" /a/"_s);
    QTest::newRow("separator before spaces")
        << native(u"/a/  "_s) << native(keep ? u"/a/  /"_s : u"/a/  "_s);
    QTest::newRow("empty") << u""_s << native(u"/"_s);
    QTest::newRow("spaces only") << u"   "_s << native(keep ? u"   /"_s : u"/"_s);
    QTest::newRow("root") << native(u"/"_s) << native(u"/"_s);
    QTest::newRow("only spaces are trimmed, not tabs") << native(u"/a/\t"_s) << native(u"/a/\t/"_s);
    // "/" ends a path on every platform; "\" only where it is the separator.
    QTest::newRow("forward slash counts") << u"D:/a/"_s << u"D:/a/"_s;
    QTest::newRow("backslash counts only as the platform's separator")
        << u"D:\\a\\"_s << (kPathSeparator == u'\\' ? u"D:\\a\\"_s : u"D:\\a\\/"_s);
}

void TestFileset::fixpath()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    basFileset::Fixpath(input);
    QCOMPARE(input, expected);
}

void TestFileset::browsefolder_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");

    QTest::newRow("confirmed: separator appended")
        << native(u"/a/"_s) << native(u"/photos"_s) << native(u"/photos/"_s);
    QTest::newRow("confirmed root") << native(u"/a/"_s) << native(u"/"_s) << native(u"/"_s);
    QTest::newRow("cancelled: empty, no separator") << native(u"/a/"_s) << u""_s << u""_s;
    QTest::newRow("empty start passed on") << u""_s << native(u"/b/"_s) << native(u"/b/"_s);
}

void TestFileset::browsefolder()
{
    QFETCH(QString, start);
    QFETCH(QString, answer);
    QFETCH(QString, expected);

    ScriptedFolderPicker picker;
    picker.answer = answer;
    QCOMPARE(basFileset::Browsefolder(picker, start), expected);
    QCOMPARE(picker.starts, QStringList { start });
}

QTEST_GUILESS_MAIN(TestFileset)
#include "tst_fileset.moc"
