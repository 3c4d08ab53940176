// The chosen and the remembered work folder with what only POSIX can hold: names ending in a
// space, names that are not text, line breaks in names, and special files as the settings file.
#include "platform/FolderFileList.h"
#include "platform/NoReplaceRename.h"
#include "rename/BatchRun.h"
#include "settings/basInfodrv.h"
#include "settings/clsSetfolder.h"
#include "tests/support/ChooserDoubles.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingView.h"
#include "tests/support/RunHarness.h"
#include "tests/support/ScriptedFolderPicker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray settingsBytes(const QByteArray &folder)
{
    return "[DEFAULT]\r\nDEFAULTPATH=" + folder + "\r\n";
}

} // namespace

// The program's folder is a temporary folder; the work folders are folders inside it, made by
// their bytes.
class TestSettingsPosix : public QObject {
    Q_OBJECT

private slots:
    void init();

    void folderEndingInSpaceIsTheOneRenamed();
    void chosenFolderThatIsNotTextIsRefused_data();
    void chosenFolderThatIsNotTextIsRefused();
    void rememberedFolderThatIsNotTextFallsBack_data();
    void rememberedFolderThatIsNotTextFallsBack();
    void folderWithLineBreakIsUsedButNotRemembered_data();
    void folderWithLineBreakIsUsedButNotRemembered();
    void specialSettingsFileCountsAsNone_data();
    void specialSettingsFileCountsAsNone();
    void failedWriteKeepsTheOldFile();

private:
    // Makes the folder <app>/<name> from its bytes and returns its path as bytes.
    QByteArray makeFolder(const QByteArray &name)
    {
        const QByteArray path = QFile::encodeName(m_dir->path()) + '/' + name;
        return ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST ? path : QByteArray();
    }
    QString settingsFile() const { return basInfodrv::Getinfo(u"returnpath"_s, m_dir->path()); }
    QString appFolder() const { return m_dir->path() + u'/'; }

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedFolderPicker m_picker;
    RecordingView m_messages;
    PlainCaption m_label;
};

void TestSettingsPosix::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_picker = ScriptedFolderPicker();
    m_messages = RecordingView();
    m_label = PlainCaption();
}

// "photos " and "photos" side by side: the one chosen is shown, remembered, restored and renamed.
void TestSettingsPosix::folderEndingInSpaceIsTheOneRenamed()
{
    const QString chosen = QFile::decodeName(makeFolder("photos "));
    QVERIFY(!chosen.isEmpty() && !makeFolder("photos").isEmpty());
    for (const char *folder : { "/photos /a.txt", "/photos/a.txt" })
        QVERIFY(writeBytes(m_dir->path() + QString::fromUtf8(folder), "a"));

    clsSetfolder setfolder(m_picker, m_messages, m_dir->path(), m_dir->path());
    setfolder.Setobj(m_label);
    m_picker.answer = chosen;
    setfolder.Opendlg();

    QCOMPARE(m_label.text, chosen + u'/');
    QCOMPARE(readBytes(settingsFile()), settingsBytes(QFile::encodeName(chosen + u'/')));
    PlainCaption nextStart;
    clsSetfolder next(m_picker, m_messages, m_dir->path(), m_dir->path());
    next.Setobj(nextStart);
    next.SetBegin();
    QCOMPARE(nextStart.text, chosen + u'/');

    FolderFileList files;
    NoReplaceRename renamer;
    RecordingView view;
    BatchRun run(files, renamer, view);
    run.cmdFrmmain_Click(RunOperation::AddName, nextStart.text, addFields(u"_"_s));
    QCOMPARE(view.events.last(), ExpectedOutputs::kFinished);
    QCOMPARE(
        QDir(m_dir->path() + u"/photos "_s).entryList(QDir::Files), QStringList { u"_a.txt"_s });
    QCOMPARE(QDir(m_dir->path() + u"/photos"_s).entryList(QDir::Files), QStringList { u"a.txt"_s });
    QVERIFY(m_messages.events.isEmpty());
}

void TestSettingsPosix::chosenFolderThatIsNotTextIsRefused_data()
{
    QTest::addColumn<QByteArray>("name"); // the folder's bytes; empty: no such folder
    QTest::addColumn<QString>("answer"); // what the picker returns after <app>/
    QTest::addColumn<QString>("shownAs"); // the folder's name in the box, after <app>/

    // The byte 0xFF decodes to U+FFFD, which names the other folder "bad\uFFFD".
    QTest::newRow("byte not valid in the encoding")
        << QByteArray("bad\xff") << u"bad\uFFFD"_s << u"bad\\uFFFD"_s;
    QTest::newRow("lone surrogate") << QByteArray() << u"bad"_s + QChar(0xD800) << u"bad\\uD800"_s;
}

void TestSettingsPosix::chosenFolderThatIsNotTextIsRefused()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, answer);
    QFETCH(QString, shownAs);
    QVERIFY(!makeFolder("bad\xef\xbf\xbd").isEmpty()); // U+FFFD in UTF-8: another folder
    if (!name.isEmpty())
        QVERIFY(!makeFolder(name).isEmpty());
    const QByteArray old = settingsBytes(QFile::encodeName(appFolder()));
    QVERIFY(writeBytes(settingsFile(), old));

    clsSetfolder setfolder(m_picker, m_messages, m_dir->path(), m_dir->path());
    setfolder.Setobj(m_label);
    m_label.text = u"caption as it was"_s;
    m_picker.answer = appFolder() + answer;
    setfolder.Opendlg();

    QCOMPARE(m_messages.events,
        QStringList { RecordingView::box(ExpectedOutputs::kErrorTitle,
            ExpectedOutputs::folderUnusable(appFolder() + shownAs + u'/')) });
    QCOMPARE(m_label.text, u"caption as it was"_s);
    QCOMPARE(readBytes(settingsFile()), old);
}

void TestSettingsPosix::rememberedFolderThatIsNotTextFallsBack_data()
{
    QTest::addColumn<QByteArray>("name"); // the remembered folder's bytes, which exists

    QTest::newRow("byte not valid in the encoding") << QByteArray("bad\xff");
    // Cannot be told from a stand-in for bytes that are not text, so it is refused as well.
    QTest::newRow("U+FFFD itself") << QByteArray("bad\xef\xbf\xbd");
}

void TestSettingsPosix::rememberedFolderThatIsNotTextFallsBack()
{
    QFETCH(QByteArray, name);
    QVERIFY(!makeFolder("bad\xef\xbf\xbd").isEmpty());
    const QByteArray remembered = makeFolder(name);
    QVERIFY(!remembered.isEmpty());
    QVERIFY(writeBytes(settingsFile(), settingsBytes(remembered + '/')));

    clsSetfolder setfolder(m_picker, m_messages, m_dir->path(), m_dir->path());
    setfolder.Setobj(m_label);
    setfolder.SetBegin();

    QCOMPARE(m_label.text, appFolder());
    QVERIFY(m_messages.events.isEmpty());
}

void TestSettingsPosix::folderWithLineBreakIsUsedButNotRemembered_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("LF") << QByteArray("photos\n2023");
    QTest::newRow("CR") << QByteArray("photos\r2023");
}

// Written raw, the second line would read back as the folder "photos".
void TestSettingsPosix::folderWithLineBreakIsUsedButNotRemembered()
{
    QFETCH(QByteArray, name);
    const QString chosen = QFile::decodeName(makeFolder(name));
    QVERIFY(!chosen.isEmpty() && !makeFolder("photos").isEmpty());
    const QByteArray old = settingsBytes(QFile::encodeName(appFolder()));
    QVERIFY(writeBytes(settingsFile(), old));

    clsSetfolder setfolder(m_picker, m_messages, m_dir->path(), m_dir->path());
    setfolder.Setobj(m_label);
    m_picker.answer = chosen;
    setfolder.Opendlg();

    QCOMPARE(m_label.text, chosen + u'/');
    QCOMPARE(m_messages.events.size(), 1);
    const QString box = m_messages.events.first();
    QVERIFY2(
        box.startsWith(ExpectedOutputs::kNotRemembered + u"選んだフォルダはこのまま使えます。\n"_s),
        qPrintable(box));
    QVERIFY2(box.contains(u"改行"_s), qPrintable(box));
    QCOMPARE(readBytes(settingsFile()), old);
}

void TestSettingsPosix::specialSettingsFileCountsAsNone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO: never waited on") << u"fifo"_s;
    QTest::newRow("link to an endless device") << u"/dev/zero"_s;
    QTest::newRow("link to a FIFO") << u"link to fifo"_s;
}

void TestSettingsPosix::specialSettingsFileCountsAsNone()
{
    QFETCH(QString, kind);
    const QByteArray path = QFile::encodeName(settingsFile());
    const QByteArray fifo = QFile::encodeName(m_dir->path()) + "/fifo";
    if (kind == u"fifo"_s)
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    else if (kind == u"link to fifo"_s)
        QVERIFY(::mkfifo(fifo.constData(), 0600) == 0
            && ::symlink(fifo.constData(), path.constData()) == 0);
    else
        QCOMPARE(::symlink(QFile::encodeName(kind).constData(), path.constData()), 0);

    QCOMPARE(basInfodrv::Getinfo(u"DEFAULTPATH"_s, m_dir->path()), basInfodrv::kNothing);
    clsSetfolder setfolder(m_picker, m_messages, m_dir->path(), m_dir->path());
    setfolder.Setobj(m_label);
    setfolder.SetBegin();
    QCOMPARE(m_label.text, appFolder());
}

// A real write failure: a file-size limit below the file's size makes the write itself fail
// (EFBIG), as a full disk would.
void TestSettingsPosix::failedWriteKeepsTheOldFile()
{
    const QByteArray old = settingsBytes(QFile::encodeName(appFolder()));
    QVERIFY(writeBytes(settingsFile(), old));
    const QString photos = QFile::decodeName(makeFolder("photos"));
    QVERIFY(!photos.isEmpty());

    rlimit before;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = 8;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    clsSetfolder setfolder(m_picker, m_messages, m_dir->path(), m_dir->path());
    setfolder.Setobj(m_label);
    m_picker.answer = photos;
    setfolder.Opendlg();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(m_label.text, photos + u'/');
    QCOMPARE(m_messages.events.size(), 1);
    QVERIFY2(m_messages.events.first().startsWith(
                 ExpectedOutputs::kNotRemembered + u"選んだフォルダはこのまま使えます。\n"_s),
        qPrintable(m_messages.events.first()));
    QCOMPARE(readBytes(settingsFile()), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { u"Filepath.ini"_s }); // no temporary file left behind
}

QTEST_GUILESS_MAIN(TestSettingsPosix)
#include "tst_settings_posix.moc"
