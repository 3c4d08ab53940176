#include "platform/DialogFolderPicker.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

// The real folder dialog, driven headless: what it shows, and what it answers.
class TestFolderPicker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsFoldersOnStartCancelGivesEmpty();
    void answersChosenFolder();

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

QTEST_MAIN(TestFolderPicker)
#include "tst_folderpicker.moc"
