#include "platform/FileNames.h"
#include "settings/basInfodrv.h"
#include "settings/clsSetfolder.h"
#include "tests/support/ChooserDoubles.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NativePath.h"
#include "tests/support/ScriptedFolderPicker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace ExpectedOutputs;

namespace {

QByteArray settingsBytes(const QString &folder)
{
    return "[DEFAULT]\r\nDEFAULTPATH=" + systemBytes(folder) + "\r\n";
}

} // namespace

// The program's folder is a temporary folder; the work folders are folders inside it.
class TestSetfolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void setBegin_data();
    void setBegin();
    void setBeginInRootFolder();
    void withoutHomeNothingIsFallenBackOnOrRemembered();

    void opendlgConfirmed_data();
    void opendlgConfirmed();
    void opendlgCancelled();
    void opendlgWriteFailureKeepsFolder();
    void unboundDoesNothing();

private:
    QString inApp(const QString &name) const { return m_app + kPathSeparator + name; }
    QString settingsFile() const { return basInfodrv::Getinfo(u"returnpath"_s, m_app); }

    QTemporaryDir *m_dir = nullptr;
    QString m_app;
    ScriptedFolderPicker m_picker;
    RecordingView m_messages;
    PlainCaption m_label;
};

void TestSetfolder::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_app = QDir::toNativeSeparators(m_dir->path());
    m_picker = ScriptedFolderPicker();
    m_messages = RecordingView();
    m_label = PlainCaption();
}

void TestSetfolder::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

void TestSetfolder::setBegin_data()
{
    QTest::addColumn<QByteArray>("contents"); // null: no settings file
    QTest::addColumn<QString>("expected"); // "app" stands for the program's folder

    QTest::newRow("no settings file: program's folder") << QByteArray() << u"app"_s;
    QTest::newRow("remembered folder exists: it")
        << QByteArray("DEFAULTPATH=<photos>\r\n") << u"photos"_s;
    QTest::newRow("remembered without separator: it, with one")
        << QByteArray("DEFAULTPATH=<photos-bare>\r\n") << u"photos"_s;
    QTest::newRow("remembered folder gone: program's folder")
        << QByteArray("DEFAULTPATH=<gone>\r\n") << u"app"_s;
    QTest::newRow("remembered path is a file: program's folder")
        << QByteArray("DEFAULTPATH=<file>\r\n") << u"app"_s;
    QTest::newRow("no DEFAULTPATH line: program's folder")
        << QByteArray("[DEFAULT]\r\n") << u"app"_s;
    QTest::newRow("key alone: program's folder") << QByteArray("DEFAULTPATH\r\n") << u"app"_s;
    // It would name a folder only relative to wherever the program was started from.
    QTest::newRow("relative path to an existing folder: program's folder")
        << QByteArray("DEFAULTPATH=photos\r\n") << u"app"_s;
}

void TestSetfolder::setBegin()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, expected);

    const QString photos = inApp(u"photos"_s) + kPathSeparator;
    QVERIFY(QDir().mkpath(photos));
    QVERIFY(writeBytes(inApp(u"file"_s), "x"));
    contents.replace("<photos>", systemBytes(photos))
        .replace("<photos-bare>", systemBytes(inApp(u"photos"_s)))
        .replace("<gone>", systemBytes(inApp(u"gone"_s) + kPathSeparator))
        .replace("<file>", systemBytes(inApp(u"file"_s)));
    if (!contents.isNull())
        QVERIFY(writeBytes(settingsFile(), contents));

    // A relative path would find photos from here.
    const QString startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_app));
    clsSetfolder setfolder(m_picker, m_messages, m_app, m_app);
    setfolder.Setobj(m_label);
    setfolder.SetBegin();
    QVERIFY(QDir::setCurrent(startFolder));

    QCOMPARE(m_label.text, expected == u"app"_s ? m_app + kPathSeparator : photos);
    QVERIFY(m_messages.events.isEmpty());
    QVERIFY(m_picker.starts.isEmpty());
}

void TestSetfolder::setBeginInRootFolder()
{
    const QString root = QDir::toNativeSeparators(QDir::rootPath());
    if (QFile::exists(basInfodrv::Getinfo(u"returnpath"_s, root)))
        QSKIP("this machine's root folder holds a settings file");

    clsSetfolder setfolder(m_picker, m_messages, root, root);
    setfolder.Setobj(m_label);
    setfolder.SetBegin();

    QCOMPARE(m_label.text, root);
    QVERIFY(!m_label.text.endsWith(QString(2, kPathSeparator)));
}

// An installed copy of a user with no home folder has no fallback folder and no place for the
// settings file: the label stays empty (a run then says that no folder is set), and a chosen
// folder is used but not remembered.
void TestSetfolder::withoutHomeNothingIsFallenBackOnOrRemembered()
{
    clsSetfolder setfolder(m_picker, m_messages, QString(), QString());
    setfolder.Setobj(m_label);
    setfolder.SetBegin();
    QCOMPARE(m_label.text, QString());

    const QString photos = inApp(u"photos"_s);
    QVERIFY(QDir().mkpath(photos));
    m_picker.answer = photos;
    setfolder.Opendlg();
    QCOMPARE(m_label.text, photos + kPathSeparator);
    QCOMPARE(m_messages.events,
        QStringList { kNotRemembered + u"選んだフォルダはこのまま使えます。\n"_s
            + u"ホームフォルダが見つからないため、設定ファイルを置く場所がありません。"_s });
    QVERIFY(!QFile::exists(QDir::rootPath() + u"Filepath.ini"_s));
}

void TestSetfolder::opendlgConfirmed_data()
{
    QTest::addColumn<QString>("chosen"); // "<app>" stands for the program's folder
    QTest::addColumn<QString>("expected");

    QTest::newRow("folder without separator") << u"<app>/photos"_s << u"<app>/photos/"_s;
    QTest::newRow("folder with separator") << u"<app>/photos/"_s << u"<app>/photos/"_s;
    QTest::newRow("non-ASCII folder") << u"<app>/作業 写真"_s << u"<app>/作業 写真/"_s;
    QTest::newRow("root folder") << u"<root>"_s << u"<root>"_s;
}

void TestSetfolder::opendlgConfirmed()
{
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    auto resolve = [this](QString text) {
        return native(text)
            .replace(u"<app>"_s, m_app)
            .replace(u"<root>"_s, QDir::toNativeSeparators(QDir::rootPath()));
    };

    clsSetfolder setfolder(m_picker, m_messages, m_app, m_app);
    setfolder.Setobj(m_label);
    setfolder.SetBegin();
    const QString start = m_label.text;
    m_picker.answer = resolve(chosen);

    setfolder.Opendlg();

    QCOMPARE(m_picker.starts, QStringList { start });
    QCOMPARE(m_label.text, resolve(expected));
    QCOMPARE(readBytes(settingsFile()), settingsBytes(resolve(expected)));
    QVERIFY(m_messages.events.isEmpty());

    // The next start comes back to the chosen folder when it exists.
    if (QFileInfo(m_label.text).isDir()) {
        PlainCaption nextLabel;
        clsSetfolder next(m_picker, m_messages, m_app, m_app);
        next.Setobj(nextLabel);
        next.SetBegin();
        QCOMPARE(nextLabel.text, resolve(expected));
    }
}

void TestSetfolder::opendlgCancelled()
{
    const QByteArray old = settingsBytes(m_app + kPathSeparator);
    QVERIFY(writeBytes(settingsFile(), old));
    // A time well in the past, so that any rewrite would show.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    const QDateTime before = QFileInfo(settingsFile()).lastModified();

    clsSetfolder setfolder(m_picker, m_messages, m_app, m_app);
    setfolder.Setobj(m_label);
    m_label.text = u"caption as it was"_s;
    m_picker.answer = QString();

    setfolder.Opendlg();

    QCOMPARE(m_picker.starts, QStringList { u"caption as it was"_s });
    QCOMPARE(m_label.text, u"caption as it was"_s);
    QCOMPARE(readBytes(settingsFile()), old);
    QCOMPARE(QFileInfo(settingsFile()).lastModified(), before);
    QVERIFY(m_messages.events.isEmpty());
}

void TestSetfolder::opendlgWriteFailureKeepsFolder()
{
    // A regular file as the program's folder: the settings file cannot be created, even as root.
    const QString blocked = inApp(u"plain-file"_s);
    QVERIFY(writeBytes(blocked, "x"));
    const QString photos = inApp(u"photos"_s) + kPathSeparator;
    QVERIFY(QDir().mkpath(photos));

    clsSetfolder setfolder(m_picker, m_messages, blocked, blocked);
    setfolder.Setobj(m_label);
    m_label.text = m_app + kPathSeparator;
    m_picker.answer = photos;

    setfolder.Opendlg();

    QCOMPARE(m_label.text, photos);
    QCOMPARE(m_messages.events.size(), 1);
    const QString box = m_messages.events.first();
    QVERIFY2(box.startsWith(kNotRemembered), qPrintable(box));
    QVERIFY2(box.contains(basInfodrv::Getinfo(u"returnpath"_s, blocked)), qPrintable(box));
}

void TestSetfolder::unboundDoesNothing()
{
    clsSetfolder setfolder(m_picker, m_messages, m_app, m_app);
    m_picker.answer = inApp(u"photos"_s);
    setfolder.SetBegin();
    setfolder.Opendlg();

    setfolder.Setobj(m_label);
    setfolder.Releaseobj();
    m_label.text = u"untouched"_s;
    setfolder.SetBegin();
    setfolder.Opendlg();

    QCOMPARE(m_label.text, u"untouched"_s);
    QVERIFY(m_picker.starts.isEmpty());
    QVERIFY(!QFile::exists(settingsFile()));
    QVERIFY(m_messages.events.isEmpty());
}

QTEST_GUILESS_MAIN(TestSetfolder)
#include "tst_setfolder.moc"
