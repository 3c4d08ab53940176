// The no-replace rename service: what it renames, what it refuses, and that a refusal changes
// nothing on disk; and the new names that a run refuses before any rename.
#include "platform/FileNames.h"
#include "platform/FolderHandle.h"
#include "platform/NoReplaceRename.h"
#include "platform/OperationError.h"
#include "tests/support/RefusedRename.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TextName.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

class TestFileRename : public QObject {
    Q_OBJECT

private slots:
    void renamesAndKeepsContents_data();
    void renamesAndKeepsContents();
    void refusesExistingTarget();
    void missingSourceCarriesReason();
    void refusesNamesThatAreNotPlain_data();
    void refusesNamesThatAreNotPlain();
};

void TestFileRename::renamesAndKeepsContents_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::newRow("another name") << u"a.txt"_s << u"b.txt"_s;
    QTest::newRow("the same name succeeds without change") << u"a.txt"_s << u"a.txt"_s;
    QTest::newRow("only the letter case changes") << u"photo.jpg"_s << u"Photo.JPG"_s;
}

void TestFileRename::renamesAndKeepsContents()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    TestFolder folder;
    QVERIFY(folder.create(oldName));
    NoReplaceRename().rename(FolderHandle(folder.path()), TextName(oldName), TextName(newName));
    QCOMPARE(folder.contents(), (QMap<QString, QByteArray> { { newName, oldName.toUtf8() } }));
}

void TestFileRename::refusesExistingTarget()
{
    TestFolder folder;
    QVERIFY(folder.create({ u"a"_s, u"b"_s }));
    try {
        NoReplaceRename().rename(FolderHandle(folder.path()), TextName(u"a"_s), TextName(u"b"_s));
        QFAIL("an existing target was replaced");
    } catch (const OperationError &error) {
        QVERIFY(!error.reason().isEmpty());
    }
    QCOMPARE(folder.contents(), TestFolder::untouched({ u"a"_s, u"b"_s }));
}

void TestFileRename::missingSourceCarriesReason()
{
    TestFolder folder;
    try {
        NoReplaceRename().rename(
            FolderHandle(folder.path()), TextName(u"gone"_s), TextName(u"new"_s));
        QFAIL("renaming a missing file succeeded");
    } catch (const OperationError &error) {
        QVERIFY(!error.reason().isEmpty());
    }
    QVERIFY(folder.names().isEmpty());
}

void TestFileRename::refusesNamesThatAreNotPlain_data()
{
    QTest::addColumn<QString>("newName");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot") << u"."_s;
    QTest::newRow("dot dot") << u".."_s;
    QTest::newRow("into a subfolder") << u"sub/a"_s;
    QTest::newRow("into the parent") << u"../a"_s;
    QTest::newRow("trailing separator") << u"a/"_s;
    QTest::newRow("NUL cuts the name short") << (u"b"_s + QChar(0) + u"x"_s);
    QTest::newRow("lone surrogate is not encodable") << (u"b"_s + QChar(0xD800));
}

void TestFileRename::refusesNamesThatAreNotPlain()
{
    QFETCH(QString, newName);
    checkRenameRefused(newName);
}

QTEST_GUILESS_MAIN(TestFileRename)
#include "tst_filerename.moc"
