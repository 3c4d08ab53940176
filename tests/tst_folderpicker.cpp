#include "platform/DialogFolderPicker.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The user's home and configuration folders for the whole test: empty folders of a temporary
// folder, set before the application starts.
QString g_userFolders;

// Every entry below folder, hidden ones included, relative to it.
QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(folder).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}

} // namespace

// The real folder dialog, driven headless: what it shows, and what it answers.
class TestFolderPicker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsFoldersOnStartCancelGivesEmpty();
    void answersChosenFolder();
    void keepsNoStateInTheUsersFolders();

private:
    // Runs pickFolder(start) and hands the open dialog to act, which must close it.
    QString pickWith(const QString &start, const std::function<void(QFileDialog *)> &act);

    QWidget m_owner;
    QTemporaryDir m_dir;
};

void TestFolderPicker::initTestCase()
{
    // The toolkit's own dialog on every platform, so the test can reach it.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkdir(u"写真"_s));
    m_owner.show();
}

QString TestFolderPicker::pickWith(
    const QString &start, const std::function<void(QFileDialog *)> &act)
{
    bool acted = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        acted = true;
        act(dialog);
    });
    const QString answer = DialogFolderPicker(&m_owner).pickFolder(start);
    if (!acted)
        qWarning("no modal folder dialog appeared");
    return acted ? answer : u"<no dialog>"_s;
}

void TestFolderPicker::showsFoldersOnStartCancelGivesEmpty()
{
    const QString start = m_dir.path() + u"/写真"_s;
    QString title;
    QString directory;
    bool foldersOnly = false;
    QWidget *parent = nullptr;
    const QString answer = pickWith(QDir::toNativeSeparators(start), [&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        foldersOnly = dialog->fileMode() == QFileDialog::Directory
            && dialog->testOption(QFileDialog::ShowDirsOnly);
        parent = dialog->parentWidget();
        dialog->reject();
    });

    QCOMPARE(answer, QString());
    QCOMPARE(title, u"フォルダを指定してください。"_s);
    QCOMPARE(directory, start);
    QVERIFY(foldersOnly);
    QCOMPARE(parent, &m_owner);
}

void TestFolderPicker::answersChosenFolder()
{
    const QString chosen = m_dir.path() + u"/写真"_s;
    const QString answer
        = pickWith(QDir::toNativeSeparators(m_dir.path()), [&](QFileDialog *dialog) {
              dialog->setDirectory(chosen);
              static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, by its public base
          });
    QCOMPARE(answer, QDir::toNativeSeparators(chosen));
}

// Opened and cancelled, then opened and confirmed, the dialog writes nothing of its own (Qt keeps
// a history and the last folder in a settings file of the user's otherwise).
void TestFolderPicker::keepsNoStateInTheUsersFolders()
{
    const QString chosen = m_dir.path() + u"/写真"_s;
    pickWith(QDir::toNativeSeparators(chosen), [](QFileDialog *dialog) { dialog->reject(); });
    const QString answer
        = pickWith(QDir::toNativeSeparators(m_dir.path()), [&](QFileDialog *dialog) {
              dialog->setDirectory(chosen);
              static_cast<QDialog *>(dialog)->accept();
          });

    QCOMPARE(answer, QDir::toNativeSeparators(chosen));
    QCOMPARE(entriesBelow(g_userFolders), (QStringList { u"config"_s, u"home"_s }));
}

int main(int argc, char *argv[])
{
    const QTemporaryDir user;
    if (!user.isValid() || !QDir(user.path()).mkdir(u"home"_s)
        || !QDir(user.path()).mkdir(u"config"_s))
        return 1;
    g_userFolders = user.path();
    qputenv("HOME", QFile::encodeName(user.filePath(u"home"_s)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(user.filePath(u"config"_s)));
    QApplication app(argc, argv);
    TestFolderPicker test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_folderpicker.moc"
