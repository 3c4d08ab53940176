#include "platform/FileNames.h"
#include "platform/OperationError.h"
#include "settings/basInfodrv.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NativePath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestInfodrv : public QObject {
    Q_OBJECT

private slots:
    void settingsFilePath_data();
    void settingsFilePath();
    void lookup_data();
    void lookup();
    void notASettingsFileGivesNothing_data();
    void notASettingsFileGivesNothing();
    void fileOfExactlyTheBoundIsRead();
    void write_data();
    void write();
    void writeFailureIsReported_data();
    void writeFailureIsReported();

private:
    // The largest settings file that is read.
    static constexpr qint64 kBound = 80 * 1024;

    QString folder(const QTemporaryDir &dir) { return QDir::toNativeSeparators(dir.path()); }
    // A settings file of size bytes: its value line first, NUL bytes after it.
    static bool writePaddedSettings(const QString &settingsFile, qint64 size)
    {
        QFile file(settingsFile);
        return writeBytes(settingsFile, systemBytes(native(u"DEFAULTPATH=/a/\r\n"_s)))
            && file.resize(size);
    }
};

void TestInfodrv::settingsFilePath_data()
{
    QTest::addColumn<QString>("settingsFolder");
    QTest::addColumn<QString>("expected");

    QTest::newRow("separator added between folder and file")
        << native(u"/opt/kestrin"_s) << native(u"/opt/kestrin/Filepath.ini"_s);
    QTest::newRow("folder ending in the separator keeps one")
        << native(u"/opt/kestrin/"_s) << native(u"/opt/kestrin/Filepath.ini"_s);
    QTest::newRow("program in the root folder") << native(u"/"_s) << native(u"/Filepath.ini"_s);
}

void TestInfodrv::settingsFilePath()
{
    QFETCH(QString, settingsFolder);
    QFETCH(QString, expected);
    // The file need not exist: none of these folders holds one.
    QCOMPARE(basInfodrv::Getinfo(u"returnpath"_s, settingsFolder), expected);
}

void TestInfodrv::lookup_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("contents");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString nothing = basInfodrv::kNothing;
    const QString key = u"DEFAULTPATH"_s;
    auto row = [&](const char *name, const QString &contents, const QString &expected) {
        QTest::newRow(name) << true << native(contents) << key << native(expected);
    };

    row("as written, value kept", u"[DEFAULT]\r\nDEFAULTPATH=/photos/\r\n"_s, u"/photos/"_s);
    row("no trailing separator: one appended", u"[DEFAULT]\r\nDEFAULTPATH=/photos\r\n"_s,
        u"/photos/"_s);
    row("empty value reads as the separator", u"[DEFAULT]\r\nDEFAULTPATH=\r\n"_s, u"/"_s);
    row("key alone fails, later lines unread", u"DEFAULTPATH\r\nDEFAULTPATH=/later/\r\n"_s,
        nothing);
    row("other letter case skipped, later line found", u"defaultpath=/a/\r\nDEFAULTPATH=/b/\r\n"_s,
        u"/b/"_s);
    row("longer key matches, one character skipped", u"DEFAULTPATHS=/x\r\n"_s, u"=/x/"_s);
    row("any character after the key is the separator", u"DEFAULTPATH:/a/\r\n"_s, u"/a/"_s);
    row("first of two matching lines wins", u"DEFAULTPATH=/first/\r\nDEFAULTPATH=/second/\r\n"_s,
        u"/first/"_s);
    row("line before [DEFAULT] found", u"DEFAULTPATH=/a/\r\n[DEFAULT]\r\n"_s, u"/a/"_s);
    row("leading spaces: no match", u"[DEFAULT]\r\n  DEFAULTPATH=/a/\r\n"_s, u""_s);
    row("trailing spaces kept in the value", u"DEFAULTPATH=/x  \r\n"_s, u"/x  /"_s);
    row("spaces around = are not trimmed", u"DEFAULTPATH = /x/\r\n"_s, u"= /x/"_s);
    row("empty file", u""_s, u""_s);
    row("only [DEFAULT]", u"[DEFAULT]\r\n"_s, u""_s);
    row("last line without line end", u"[DEFAULT]\r\nDEFAULTPATH=/a"_s, u"/a/"_s);
    row("lone LF ends a line", u"[DEFAULT]\nDEFAULTPATH=/a\n"_s, u"/a/"_s);
    row("lone CR ends a line", u"[DEFAULT]\rDEFAULTPATH=/a\r[OTHER]\r"_s, u"/a/"_s);
    row("non-ASCII value in the locale encoding", u"DEFAULTPATH=/作業/写真 2024/\r\n"_s,
        u"/作業/写真 2024/"_s);

    QTest::newRow("no settings file") << false << QString() << key << nothing;
    QTest::newRow("returnpath not reserved in other letter case")
        << true << native(u"ReturnPath=/a/\r\n"_s) << u"ReturnPath"_s << native(u"/a/"_s);
}

void TestInfodrv::lookup()
{
    QFETCH(bool, fileExists);
    QFETCH(QString, contents);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString settingsFile = basInfodrv::Getinfo(u"returnpath"_s, folder(dir));
    if (fileExists)
        QVERIFY(writeBytes(settingsFile, systemBytes(contents)));

    QCOMPARE(basInfodrv::Getinfo(key, folder(dir)), expected);
}

void TestInfodrv::notASettingsFileGivesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder in its place") << u"folder"_s;
    // Sparse: a gigabyte on paper, nothing on disk; reading it whole would take seconds and
    // gigabytes of memory.
    QTest::newRow("far larger than any settings file") << u"huge"_s;
    QTest::newRow("one byte over the bound") << u"over"_s;
}

void TestInfodrv::notASettingsFileGivesNothing()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString settingsFile = basInfodrv::Getinfo(u"returnpath"_s, folder(dir));
    if (kind == u"folder"_s) {
        QVERIFY(QDir(dir.path()).mkdir(u"Filepath.ini"_s));
    } else {
        // A valid file that only its length spoils.
        QVERIFY(
            writePaddedSettings(settingsFile, kind == u"huge"_s ? qint64(1) << 30 : kBound + 1));
    }
    QCOMPARE(basInfodrv::Getinfo(u"DEFAULTPATH"_s, folder(dir)), basInfodrv::kNothing);
}

void TestInfodrv::fileOfExactlyTheBoundIsRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writePaddedSettings(basInfodrv::Getinfo(u"returnpath"_s, folder(dir)), kBound));
    QCOMPARE(basInfodrv::Getinfo(u"DEFAULTPATH"_s, folder(dir)), native(u"/a/"_s));
}

void TestInfodrv::write_data()
{
    QTest::addColumn<QByteArray>("oldContents");
    QTest::addColumn<QString>("workFolder");

    QTest::newRow("no file yet: created") << QByteArray() << native(u"/photos/"_s);
    QTest::newRow("longer file: exactly two new lines")
        << QByteArray("[DEFAULT]\r\nDEFAULTPATH=/a/very/long/old/folder/\r\nOTHER=1\r\nMORE=2\r\n")
        << native(u"/b/"_s);
    QTest::newRow("non-ASCII folder") << QByteArray() << native(u"/作業/写真 2024/"_s);
    QTest::newRow("root folder") << QByteArray() << native(u"/"_s);
}

void TestInfodrv::write()
{
    QFETCH(QByteArray, oldContents);
    QFETCH(QString, workFolder);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString settingsFile = basInfodrv::Getinfo(u"returnpath"_s, folder(dir));
    if (!oldContents.isNull())
        QVERIFY(writeBytes(settingsFile, oldContents));

    basInfodrv::writeWorkFolder(workFolder, folder(dir));

    // CR LF after each line, the system's encoding, no byte-order mark.
    const QByteArray expected = "[DEFAULT]\r\nDEFAULTPATH=" + systemBytes(workFolder) + "\r\n";
    QCOMPARE(readBytes(settingsFile), expected);
    QCOMPARE(basInfodrv::Getinfo(u"DEFAULTPATH"_s, folder(dir)), workFolder);
}

void TestInfodrv::writeFailureIsReported_data()
{
    QTest::addColumn<QString>("workFolder");
    QTest::addColumn<bool>("blockedFolder");
    QTest::addColumn<QString>("reasonHolds"); // "<file>" stands for the settings file's path

    QTest::newRow("folder cannot hold the file") << native(u"/photos/"_s) << true << u"<file>"_s;
    // A lone surrogate has no form in the locale encoding; written anyway it would read back as
    // another folder.
    QTest::newRow("character the encoding cannot represent")
        << native(u"/photos"_s) + QChar(0xD800) + kPathSeparator << false << u"<file>"_s;
    // Written raw, the line would end early and read back as the folder "/photos".
    QTest::newRow("line feed in the folder") << native(u"/photos\n2023/"_s) << false << u"改行"_s;
    QTest::newRow("carriage return in the folder")
        << native(u"/photos\r2023/"_s) << false << u"改行"_s;
}

void TestInfodrv::writeFailureIsReported()
{
    QFETCH(QString, workFolder);
    QFETCH(bool, blockedFolder);
    QFETCH(QString, reasonHolds);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A regular file as the program's folder: nothing can be created inside it, even as root.
    QString settingsFolder = folder(dir);
    if (blockedFolder) {
        settingsFolder += kPathSeparator + u"plain-file"_s;
        QVERIFY(writeBytes(settingsFolder, "x"));
    }
    const QString settingsFile = basInfodrv::Getinfo(u"returnpath"_s, settingsFolder);
    // The file as an earlier choice left it, where the folder can hold one.
    const QByteArray old = systemBytes(native(u"[DEFAULT]\r\nDEFAULTPATH=/old/\r\n"_s));
    if (!blockedFolder)
        QVERIFY(writeBytes(settingsFile, old));

    try {
        basInfodrv::writeWorkFolder(workFolder, settingsFolder);
        QFAIL("the failed write was not reported");
    } catch (const OperationError &error) {
        const QString expected = reasonHolds == u"<file>"_s ? settingsFile : reasonHolds;
        QVERIFY2(error.reason().contains(expected), qPrintable(error.reason()));
    }
    if (blockedFolder)
        QVERIFY(!QFile::exists(settingsFile));
    else
        QCOMPARE(readBytes(settingsFile), old);
    // Nothing but the old file (or the plain file) is left: no temporary file beside it.
    QCOMPARE(QDir(folder(dir)).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

QTEST_GUILESS_MAIN(TestInfodrv)
#include "tst_infodrv.moc"
