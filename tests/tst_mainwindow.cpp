// The main window driven as a user drives it: real widgets, headless, on real temporary folders.
#include "app/frmMain.h"
#include "platform/FileNames.h"
#include "rename/NotPutBack.h"
#include "tests/support/ClashReason.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/ScriptedFolderPicker.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;
using namespace ExpectedOutputs;

namespace {

using FieldTexts = QMap<QString, QString>;
// How a spinner test steps the count: an arrow button clicked, or an arrow key in the field.
enum class Step { UpButton, DownButton, UpKey, DownKey };
// How a closing test closes the window.
enum class Closing { ExitButton, AccessKey, CloseBox };
// How a paste test pastes.
enum class Paste { Menu, ShiftInsert, CtrlV };

QString focusedName()
{
    const QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : u"(nothing)"_s;
}

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(Paste)

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startState();
    void layout_data();
    void layout();
    void tabOrder_data();
    void tabOrder();
    void accessKeysClick_data();
    void accessKeysClick();
    void keyFilter_data();
    void keyFilter();
    void pasteAndKeyFilter_data();
    void pasteAndKeyFilter();
    void spinner_data();
    void spinner();
    void wholeRuns_data();
    void wholeRuns();
    void undoButton();
    void undoOfManyMissingFilesListsTheFirstOnes();
    void boxDetailsByKeys();
    void firstRunLeavesProgramFilesAlone();
    void settingsButton_data();
    void settingsButton();
    void closing_data();
    void closing();

private:
    QTemporaryDir m_programFolder;
};

// The window stands exactly as laid out, at 15 twips to a pixel, at a font whose captions need
// no more room than the layout gives them: Qt's own at 8 pt. How it grows at larger fonts is the
// window layout test's.
void MainWindowTest::initTestCase()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
}

void MainWindowTest::startState()
{
    Window w(m_programFolder.path());
    QCOMPARE(w.window.windowTitle(), u"Kestrin"_s);
    // The icon from the resource, at the menu's size and the software centre's.
    const QList<QSize> iconSizes = w.window.windowIcon().availableSizes();
    QVERIFY2(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(256, 256)),
        qPrintable(QDebug::toString(iconSizes)));
    QCOMPARE(w.window.size(), QSize(510, 423));
    QCOMPARE(w.window.minimumSize(), w.window.maximumSize());
    QCOMPARE(QApplication::focusWidget(), w.find(u"cmdShowdlg"_s));
    QVERIFY(!w.undoEnabled());
    QCOMPARE(w.status(), kReadyText);
    // No settings file yet: the program's own folder, ending in the separator.
    QCOMPARE(w.workFolder(), QDir::toNativeSeparators(m_programFolder.path()) + kPathSeparator);

    for (int i : { 0, 2 })
        QVERIFY(w.find<QRadioButton>(u"optBtn(%1)"_s.arg(i))->isChecked());
    for (int i : { 1, 3, 4 })
        QVERIFY(!w.find<QRadioButton>(u"optBtn(%1)"_s.arg(i))->isChecked());
    QVERIFY(!w.find<QCheckBox>(u"chkStr1"_s)->isChecked());
    QVERIFY(!w.find<QCheckBox>(u"chkStr2"_s)->isChecked());

    const QList<QLineEdit *> fields = w.window.findChildren<QLineEdit *>();
    QCOMPARE(fields.size(), 7);
    for (const QLineEdit *field : fields) {
        QCOMPARE(field->text(), field->objectName() == u"txtPosition(2)"_s ? u"1"_s : QString());
        QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));
    }
    QVERIFY(w.closer.boxes.isEmpty());
}

// Every control: kind, container, caption and place in twips (15 to a pixel) within its container.
void MainWindowTest::layout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");

    const auto row = [](const char *name, const char *kind, const char *container,
                         const QString &caption, int left, int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(kind) << QString::fromLatin1(container)
                            << caption << QRect(left, top, width, height);
    };
    row("cmdUndo", "QPushButton", "", u"やり直し(&R)"_s, 4560, 5910, 1335, 345);
    row("cmdExit", "QPushButton", "", u"終了(&E)"_s, 5910, 5910, 1335, 345);
    row("Frame3", "QGroupBox", "", u"作業フォルダ"_s, 300, 90, 6975, 975);
    row("cmdShowdlg", "QPushButton", "Frame3", u"設定(&S)"_s, 5010, 390, 1545, 345);
    row("lblWorkpath", "QLabel", "Frame3", {}, 300, 390, 4125, 435);
    row("Frame2", "QGroupBox", "", {}, 300, 1140, 6945, 4665);
    row("Frame7", "QGroupBox", "Frame2", u"指定名付加"_s, 120, 390, 6675, 885);
    row("txtPosition(0)", "QLineEdit", "Frame7", {}, 120, 330, 1545, 345);
    row("Frame1(0)", "QGroupBox", "Frame7", u"対象位置"_s, 1980, 150, 2055, 555);
    row("optBtn(4)", "QRadioButton", "Frame1(0)", u"．前"_s, 1260, 180, 645, 315);
    row("optBtn(0)", "QRadioButton", "Frame1(0)", u"前"_s, 180, 180, 585, 315);
    row("optBtn(1)", "QRadioButton", "Frame1(0)", u"後"_s, 750, 180, 645, 315);
    row("cmdFrmmain(0)", "QPushButton", "Frame7", u"付加(&A)"_s, 4890, 330, 1545, 345);
    row("Frame6", "QGroupBox", "Frame2", u"指定名変換"_s, 120, 1410, 6675, 855);
    row("chkStr1", "QCheckBox", "Frame6", u"大小区別"_s, 4050, 300, 735, 375);
    row("txtPosition(1)", "QLineEdit", "Frame6", {}, 120, 330, 1545, 345);
    row("txtPosition(3)", "QLineEdit", "Frame6", {}, 2250, 330, 1545, 345);
    row("cmdFrmmain(1)", "QPushButton", "Frame6", u"変換(&C)"_s, 4890, 330, 1545, 345);
    row("Label1(3)", "QLabel", "Frame6", u"To"_s, 2250, 150, 345, 225);
    row("Frame5", "QGroupBox", "Frame2", u"指定範囲変換"_s, 120, 2430, 6675, 885);
    row("chkStr2", "QCheckBox", "Frame5", u"大小区別"_s, 4080, 360, 705, 405);
    row("txtRange(0)", "QLineEdit", "Frame5", {}, 120, 390, 525, 345);
    row("txtRange(1)", "QLineEdit", "Frame5", {}, 1140, 390, 525, 345);
    row("txtPosition(4)", "QLineEdit", "Frame5", {}, 2250, 390, 1545, 345);
    row("cmdFrmmain(2)", "QPushButton", "Frame5", u"変換(&E)"_s, 4890, 390, 1545, 345);
    row("Label2", "QLabel", "Frame5", u"～"_s, 630, 390, 525, 225);
    row("Label1(4)", "QLabel", "Frame5", u"To"_s, 2250, 210, 915, 225);
    row("Frame4", "QGroupBox", "Frame2", u"指定範囲削除"_s, 120, 3420, 6675, 885);
    row("txtPosition(2)", "QLineEdit", "Frame4", u"1"_s, 120, 330, 1515, 345);
    row("Frame1(1)", "QGroupBox", "Frame4", u"削除開始位置"_s, 2250, 210, 1575, 555);
    row("optBtn(3)", "QRadioButton", "Frame1(1)", u"後"_s, 690, 180, 705, 315);
    row("optBtn(2)", "QRadioButton", "Frame1(1)", u"前"_s, 150, 180, 525, 315);
    row("cmdFrmmain(3)", "QPushButton", "Frame4", u"削除(&D)"_s, 4890, 390, 1545, 345);
    row("updBtn", "QWidget", "Frame4", {}, 1590, 330, 240, 375);
    row("lblStatus", "QLabel", "", kReadyText, 300, 5880, 3255, 345);
}

void MainWindowTest::layout()
{
    QFETCH(QString, kind);
    QFETCH(QString, container);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);

    Window w(m_programFolder.path());
    const QWidget *control = w.find(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control->inherits(kind.toLatin1().constData()));
    QCOMPARE(control->parentWidget(), container.isEmpty() ? &w.window : w.find(container));
    QCOMPARE(control->geometry(),
        QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    QVERIFY(control->isVisible());

    QString shown;
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        shown = button->text();
    else if (const auto *box = qobject_cast<const QGroupBox *>(control))
        shown = box->title();
    else if (const auto *label = qobject_cast<const QLabel *>(control))
        shown = label->text();
    else if (const auto *field = qobject_cast<const QLineEdit *>(control))
        shown = field->text();
    if (control->objectName() != u"lblWorkpath"_s)
        QCOMPARE(shown, caption);
}

void MainWindowTest::tabOrder_data()
{
    QTest::addColumn<QStringList>("select");
    QTest::addColumn<bool>("afterRun");
    QTest::addColumn<QStringList>("order");

    const QStringList head { u"cmdShowdlg"_s, u"txtPosition(0)"_s };
    const QStringList middle { u"cmdFrmmain(0)"_s, u"txtPosition(1)"_s, u"txtPosition(3)"_s,
        u"cmdFrmmain(1)"_s, u"txtRange(0)"_s, u"txtRange(1)"_s, u"txtPosition(4)"_s,
        u"cmdFrmmain(2)"_s, u"txtPosition(2)"_s };
    const QStringList checkBoxes { u"chkStr1"_s, u"chkStr2"_s };

    QTest::newRow("start: groups at their first buttons, undo disabled")
        << QStringList {} << false
        << head + QStringList { u"optBtn(0)"_s } + middle
            + QStringList { u"optBtn(2)"_s, u"cmdFrmmain(3)"_s, u"cmdExit"_s, u"updBtn"_s }
            + checkBoxes;
    QTest::newRow("add at the back, delete from the back")
        << QStringList { u"optBtn(1)"_s, u"optBtn(3)"_s } << false
        << head + middle
            + QStringList { u"cmdFrmmain(3)"_s, u"cmdExit"_s, u"optBtn(3)"_s, u"updBtn"_s,
                  u"optBtn(1)"_s }
            + checkBoxes;
    QTest::newRow("add before the full stop") << QStringList { u"optBtn(4)"_s } << false
                                              << head + middle
            + QStringList { u"optBtn(2)"_s, u"cmdFrmmain(3)"_s, u"cmdExit"_s, u"updBtn"_s,
                  u"optBtn(4)"_s }
            + checkBoxes;
    QTest::newRow("undo enabled after a run") << QStringList {} << true
                                              << head + QStringList { u"optBtn(0)"_s } + middle
            + QStringList { u"optBtn(2)"_s, u"cmdFrmmain(3)"_s, u"cmdUndo"_s, u"cmdExit"_s,
                  u"updBtn"_s }
            + checkBoxes;
}

void MainWindowTest::tabOrder()
{
    QFETCH(QStringList, select);
    QFETCH(bool, afterRun);
    QFETCH(QStringList, order);

    Window w(m_programFolder.path());
    for (const QString &name : select)
        w.click(name);
    TestFolder folder;
    if (afterRun) {
        QVERIFY(folder.create(u"a.txt"_s));
        w.chooseWorkFolder(folder.path());
        w.field(u"txtPosition(0)"_s)->setText(u"x"_s);
        w.click(u"cmdFrmmain(0)"_s);
        QCOMPARE(w.closer.takeBoxes(), QStringList { kFinished });
        QVERIFY(w.undoEnabled());
        // The closed box hands the activation back to the window.
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
    }

    w.find(u"cmdShowdlg"_s)->setFocus(Qt::OtherFocusReason);
    QStringList forward { focusedName() };
    for (int i = 1; i <= order.size(); ++i) {
        QTest::keyClick(&w.window, Qt::Key_Tab);
        forward.append(focusedName());
    }
    QCOMPARE(forward, order + QStringList { order.first() }); // around to the start again

    QTest::keyClick(&w.window, Qt::Key_Backtab);
    QCOMPARE(focusedName(), order.last());
}

void MainWindowTest::accessKeysClick_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicks");

    QTest::newRow("S settings") << Qt::Key_S << u"cmdShowdlg"_s << 1;
    QTest::newRow("A add") << Qt::Key_A << u"cmdFrmmain(0)"_s << 1;
    QTest::newRow("C replace") << Qt::Key_C << u"cmdFrmmain(1)"_s << 1;
    QTest::newRow("D delete") << Qt::Key_D << u"cmdFrmmain(3)"_s << 1;
    QTest::newRow("R undo, disabled") << Qt::Key_R << u"cmdUndo"_s << 0;
}

void MainWindowTest::accessKeysClick()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, button);
    QFETCH(int, clicks);

    QTemporaryDir emptyFolder;
    Window w(emptyFolder.path());
    w.picker->answer = QString();
    QSignalSpy clicked(w.find<QPushButton>(button), &QPushButton::clicked);
    QTest::keyClick(&w.window, key, Qt::AltModifier);
    QTRY_COMPARE(clicked.size(), clicks);
    QVERIFY(w.closer.faults.isEmpty());
}

void MainWindowTest::keyFilter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed"); // the key's text, or an input method's commit
    QTest::addColumn<bool>("inputMethod");
    QTest::addColumn<QString>("expected");

    const QString count = u"txtPosition(2)"_s;
    QTest::newRow("digit enters") << count << int(Qt::Key_5) << u"5"_s << false << u"75"_s;
    QTest::newRow("letter discarded") << count << int(Qt::Key_A) << u"a"_s << false << u"7"_s;
    QTest::newRow("space discarded") << count << int(Qt::Key_Space) << u" "_s << false << u"7"_s;
    QTest::newRow("minus discarded") << count << int(Qt::Key_Minus) << u"-"_s << false << u"7"_s;
    QTest::newRow("full-width digit discarded")
        << count << int(Qt::Key_unknown) << u"５"_s << false << u"7"_s;
    QTest::newRow("Enter discarded") << count << int(Qt::Key_Return) << u"\r"_s << false << u"7"_s;
    QTest::newRow("backspace deletes")
        << count << int(Qt::Key_Backspace) << u"\b"_s << false << QString();
    QTest::newRow("input method: full-width digits discarded")
        << count << 0 << u"１２"_s << true << u"7"_s;
    QTest::newRow("input method: ASCII digits enter") << count << 0 << u"12"_s << true << u"712"_s;
    QTest::newRow("input method: only the digits of a mix enter")
        << count << 0 << u"1あ2"_s << true << u"712"_s;
    QTest::newRow("other fields take letters")
        << u"txtPosition(0)"_s << int(Qt::Key_A) << u"a"_s << false << u"7a"_s;
    QTest::newRow("other fields take full-width digits")
        << u"txtPosition(1)"_s << int(Qt::Key_unknown) << u"５"_s << false << u"7５"_s;
    QTest::newRow("other fields take input method text")
        << u"txtPosition(4)"_s << 0 << u"あ"_s << true << u"7あ"_s;
    QTest::newRow("range fields take letters")
        << u"txtRange(0)"_s << int(Qt::Key_A) << u"a"_s << false << u"7a"_s;
}

void MainWindowTest::keyFilter()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(bool, inputMethod);
    QFETCH(QString, expected);

    Window w(m_programFolder.path());
    QLineEdit *edit = w.field(field);
    edit->setText(u"7"_s);
    edit->setFocus(Qt::OtherFocusReason);
    if (inputMethod) {
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QApplication::sendEvent(edit, &commit);
    } else {
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), typed, Qt::NoModifier);
    }
    QCOMPARE(edit->text(), expected);
}

// A paste without a typed character (the field's context menu, Shift+Insert) bypasses the key
// filter; Ctrl+V types a control character, which the count field discards like other keys.
void MainWindowTest::pasteAndKeyFilter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<Paste>("paste");
    QTest::addColumn<QString>("expected");
    const QString count = u"txtPosition(2)"_s;
    QTest::newRow("context menu paste in the count field") << count << Paste::Menu << u"2.5"_s;
    QTest::newRow("Shift+Insert in the count field") << count << Paste::ShiftInsert << u"2.5"_s;
    QTest::newRow("Ctrl+V discarded in the count field") << count << Paste::CtrlV << QString();
    QTest::newRow("Ctrl+V pastes in another field")
        << u"txtPosition(0)"_s << Paste::CtrlV << u"2.5"_s;
}

void MainWindowTest::pasteAndKeyFilter()
{
    QFETCH(QString, field);
    QFETCH(Paste, paste);
    QFETCH(QString, expected);

    Window w(m_programFolder.path());
    QLineEdit *edit = w.field(field);
    edit->clear();
    edit->setFocus(Qt::OtherFocusReason);
    QApplication::clipboard()->setText(u"2.5"_s);
    switch (paste) {
    case Paste::Menu:
        edit->paste();
        break;
    case Paste::ShiftInsert:
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Paste::CtrlV:
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    }
    QCOMPARE(edit->text(), expected);
}

void MainWindowTest::spinner_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("expected");

    QTest::newRow("up from the start text") << u"1"_s << Step::UpButton << u"2"_s;
    QTest::newRow("Up key in the field") << u"1"_s << Step::UpKey << u"2"_s;
    QTest::newRow("down from the field's number") << u"100"_s << Step::DownButton << u"99"_s;
    QTest::newRow("Down key in the field") << u"100"_s << Step::DownKey << u"99"_s;
    QTest::newRow("down stops at 1") << u"1"_s << Step::DownKey << u"1"_s;
    QTest::newRow("up stops at 255") << u"255"_s << Step::UpButton << u"255"_s;
    QTest::newRow("a number above the range steps down to 255")
        << u"300"_s << Step::DownKey << u"255"_s;
    QTest::newRow("0 steps up to 1") << u"0"_s << Step::UpButton << u"1"_s;
    QTest::newRow("the largest 64-bit number steps up to 255")
        << u"9223372036854775807"_s << Step::UpKey << u"255"_s;
    QTest::newRow("the smallest 64-bit number steps down to 1")
        << u"-9223372036854775808"_s << Step::DownButton << u"1"_s;
    QTest::newRow("no number: from the spinner's own value, 255")
        << u"abc"_s << Step::DownButton << u"254"_s;
    QTest::newRow("empty field: from the spinner's own value")
        << QString() << Step::UpKey << u"255"_s;
}

void MainWindowTest::spinner()
{
    QFETCH(QString, start);
    QFETCH(Step, step);
    QFETCH(QString, expected);

    Window w(m_programFolder.path());
    QLineEdit *count = w.field(u"txtPosition(2)"_s);
    count->setText(start);
    const QList<QAbstractButton *> arrows = w.find(u"updBtn"_s)->findChildren<QAbstractButton *>();
    QCOMPARE(arrows.size(), 2);
    const auto arrow = [&](Qt::ArrowType type) {
        return *std::find_if(arrows.begin(), arrows.end(), [type](QAbstractButton *b) {
            return qobject_cast<QToolButton *>(b)->arrowType() == type;
        });
    };
    switch (step) {
    case Step::UpButton:
        QTest::mouseClick(arrow(Qt::UpArrow), Qt::LeftButton);
        break;
    case Step::DownButton:
        QTest::mouseClick(arrow(Qt::DownArrow), Qt::LeftButton);
        break;
    case Step::UpKey:
        QTest::keyClick(count, Qt::Key_Up);
        break;
    case Step::DownKey:
        QTest::keyClick(count, Qt::Key_Down);
        break;
    }
    QCOMPARE(count->text(), expected);
}

// One click of a run button after filling its group: what the disk, the boxes, the status and
// the undo button show afterwards.
void MainWindowTest::wholeRuns_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<FieldTexts>("typed"); // text typed into each field, by the field's name
    QTest::addColumn<QStringList>("ticked"); // option buttons and check boxes clicked
    QTest::addColumn<int>("run");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("undo");

    const QStringList ab { u"a.txt"_s, u"b.txt"_s };

    QTest::newRow("add in front") << ab << FieldTexts { { u"txtPosition(0)"_s, u"x_"_s } }
                                  << QStringList {} << 0
                                  << QStringList { u"x_a.txt"_s, u"x_b.txt"_s }
                                  << QStringList { kFinished } << kReadyText << true;
    QTest::newRow("add at the back")
        << ab << FieldTexts { { u"txtPosition(0)"_s, u"_x"_s } } << QStringList { u"optBtn(1)"_s }
        << 0 << QStringList { u"a.txt_x"_s, u"b.txt_x"_s } << QStringList { kFinished }
        << kReadyText << true;
    QTest::newRow("add before the full stop")
        << ab << FieldTexts { { u"txtPosition(0)"_s, u"_x"_s } } << QStringList { u"optBtn(4)"_s }
        << 0 << QStringList { u"a_x.txt"_s, u"b_x.txt"_s } << QStringList { kFinished }
        << kReadyText << true;
    QTest::newRow("add: empty text refused") << ab << FieldTexts {} << QStringList {} << 0 << ab
                                             << QStringList {} << kAddTextEmptyText << false;
    QTest::newRow("add: a name that exists is taken back")
        << QStringList { u"a"_s, u"xa"_s } << FieldTexts { { u"txtPosition(0)"_s, u"x"_s } }
        << QStringList {} << 0 << QStringList { u"a"_s, u"xa"_s }
        << QStringList { trappedAt(u"a → xa"_s, clashReason()) } << kReadyText << false;

    const QStringList photos { u"Photo1.JPG"_s, u"photo2.jpg"_s };
    QTest::newRow("replace ignoring case")
        << photos
        << FieldTexts { { u"txtPosition(1)"_s, u"photo"_s }, { u"txtPosition(3)"_s, u"img"_s } }
        << QStringList {} << 1 << QStringList { u"img1.JPG"_s, u"img2.jpg"_s }
        << QStringList { kFinished } << kReadyText << true;
    QTest::newRow("replace telling case apart")
        << photos
        << FieldTexts { { u"txtPosition(1)"_s, u"photo"_s }, { u"txtPosition(3)"_s, u"img"_s } }
        << QStringList { u"chkStr1"_s } << 1 << QStringList { u"Photo1.JPG"_s, u"img2.jpg"_s }
        << QStringList { kFinished } << kReadyText << true;
    QTest::newRow("replace: empty search text refused")
        << photos << FieldTexts { { u"txtPosition(3)"_s, u"img"_s } } << QStringList {} << 1
        << photos << QStringList {} << kReplaceTextEmptyText << false;
    QTest::newRow("replace: an empty name is taken back")
        << QStringList { u"a"_s, u"b"_s } << FieldTexts { { u"txtPosition(1)"_s, u"b"_s } }
        << QStringList {} << 1 << QStringList { u"a"_s, u"b"_s } << QStringList { kEmptyName }
        << kReadyText << false;

    const QStringList tagged { u"abc[tag]def.txt"_s, u"plain.txt"_s };
    QTest::newRow("replace a range")
        << tagged
        << FieldTexts { { u"txtRange(0)"_s, u"["_s }, { u"txtRange(1)"_s, u"]"_s },
               { u"txtPosition(4)"_s, u"X"_s } }
        << QStringList {} << 2 << QStringList { u"abcXdef.txt"_s, u"plain.txt"_s }
        << QStringList { kFinished } << kReadyText << true;
    QTest::newRow("replace range: markers found with case told apart")
        << QStringList { u"XAyB.txt"_s }
        << FieldTexts { { u"txtRange(0)"_s, u"a"_s }, { u"txtRange(1)"_s, u"b"_s },
               { u"txtPosition(4)"_s, u"-"_s } }
        << QStringList { u"chkStr2"_s } << 2 << QStringList { u"XAyB.txt"_s }
        << QStringList { kFinished } << kReadyText << true;
    QTest::newRow("replace range: empty marker does nothing")
        << tagged << FieldTexts { { u"txtRange(0)"_s, u"["_s } } << QStringList {} << 2 << tagged
        << QStringList {} << kReadyText << false;

    QTest::newRow("delete from the front, the start count 1")
        << QStringList { u"a1.txt"_s, u"b2.txt"_s } << FieldTexts {} << QStringList {} << 3
        << QStringList { u"1.txt"_s, u"2.txt"_s } << QStringList { kFinished } << kReadyText
        << true;
    QTest::newRow("delete from the back")
        << QStringList { u"memo.txt"_s } << FieldTexts { { u"txtPosition(2)"_s, u"4"_s } }
        << QStringList { u"optBtn(3)"_s } << 3 << QStringList { u"memo"_s }
        << QStringList { kFinished } << kReadyText << true;
    QTest::newRow("delete: no number refused")
        << ab << FieldTexts { { u"txtPosition(2)"_s, u""_s } } << QStringList {} << 3 << ab
        << QStringList {} << kCountInvalidText << false;
}

void MainWindowTest::wholeRuns()
{
    QFETCH(QStringList, files);
    QFETCH(FieldTexts, typed);
    QFETCH(QStringList, ticked);
    QFETCH(int, run);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, boxes);
    QFETCH(QString, status);
    QFETCH(bool, undo);

    TestFolder folder;
    QVERIFY(folder.create(files));
    Window w(m_programFolder.path());
    w.chooseWorkFolder(folder.path());
    QCOMPARE(w.workFolder(), folder.path());
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        w.field(it.key())->setText(it.value());
    for (const QString &name : ticked)
        w.click(name);

    w.click(u"cmdFrmmain(%1)"_s.arg(run));
    QTRY_COMPARE(w.closer.boxes, boxes);
    expected.sort();
    QCOMPARE(folder.names(), expected);
    QCOMPARE(w.status(), status);
    QCOMPARE(w.undoEnabled(), undo);
    QCOMPARE(w.closer.faults, QStringList());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void MainWindowTest::undoButton()
{
    const QStringList names { u"a.txt"_s, u"b.txt"_s };
    TestFolder folder;
    QVERIFY(folder.create(names));
    Window w(m_programFolder.path());
    w.chooseWorkFolder(folder.path());
    w.field(u"txtPosition(0)"_s)->setText(u"new_"_s);
    w.click(u"cmdFrmmain(0)"_s);
    QCOMPARE(w.closer.takeBoxes(), QStringList { kFinished });
    QCOMPARE(folder.names(), (QStringList { u"new_a.txt"_s, u"new_b.txt"_s }));

    w.click(u"cmdUndo"_s);
    QCOMPARE(w.closer.takeBoxes(), QStringList { kFinished });
    QCOMPARE(folder.contents(), TestFolder::untouched(names));
    QVERIFY(!w.undoEnabled());
    QCOMPARE(w.status(), kReadyText);
    QCOMPARE(w.closer.faults, QStringList());
    QVERIFY(!QGuiApplication::overrideCursor());
}

// A box that lists files fits the screen whatever their count and keeps the whole list in its
// detailed text.
void MainWindowTest::undoOfManyMissingFilesListsTheFirstOnes()
{
    QStringList names;
    for (int i = 0; i < 1000; ++i)
        names.append(u"f%1.txt"_s.arg(i, 4, 10, QChar(u'0')));
    TestFolder folder;
    Window w(m_programFolder.path());
    QVERIFY(w.addThenRemoveEveryFile(folder, names));

    w.click(u"cmdUndo"_s);

    const QStringList boxes = w.closer.takeBoxes();
    QCOMPARE(boxes.size(), 2);
    const QStringList shown = boxes.first().split(u'\n');
    // The message, a blank line, the header, the first files and how many more.
    QCOMPARE(shown.size(), 3 + kFilesShownInBox + 1);
    QCOMPARE(
        shown.at(3), u"new_f0000.txt → f0000.txt（実行後にファイルが見つからなくなっています）"_s);
    QCOMPARE(shown.last(),
        u"ほか %1 件（すべてのファイルは詳細に表示されます）"_s.arg(1000 - kFilesShownInBox));
    const QStringList detailed = boxes.last().split(u'\n');
    QCOMPARE(detailed.size(), 1 + 1000);
    QCOMPARE(detailed.last(),
        u"new_f0999.txt → f0999.txt（実行後にファイルが見つからなくなっています）"_s);
    QCOMPARE(w.closer.faults, QStringList());
}

// The whole list of a box that lists more than ten files is read with the keyboard: Space on the
// button beside OK opens the details, Tab reaches them, and the page keys, Ctrl+End and Ctrl+Home
// move through them.
void MainWindowTest::boxDetailsByKeys()
{
    QStringList names;
    for (int i = 0; i < 60; ++i)
        names.append(u"f%1.txt"_s.arg(i, 2, 10, QChar(u'0')));
    TestFolder folder;
    Window w(m_programFolder.path());
    QVERIFY(w.addThenRemoveEveryFile(folder, names));

    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    QStringList tabbedTo;
    bool reached = false;
    QStringList moves;
    w.closer.inspect = [&](QMessageBox &box) {
        box.activateWindow();
        if (!QTest::qWaitForWindowActive(&box))
            return;
        press(Qt::Key_Tab);
        press(Qt::Key_Space);
        auto *details = box.findChild<QTextEdit *>();
        for (int i = 0; i < 3 && !reached; ++i) {
            press(Qt::Key_Tab);
            tabbedTo.append(
                QString::fromLatin1(QApplication::focusWidget()->metaObject()->className()));
            reached = details && QApplication::focusWidget() == details;
        }
        if (!reached)
            return;
        // Where each key leaves the list: its first line in sight, its last, or neither.
        const auto where = [details] {
            const auto inSight = [details](QTextCursor::MoveOperation place) {
                QTextCursor cursor(details->document());
                cursor.movePosition(place);
                return details->viewport()->rect().contains(details->cursorRect(cursor));
            };
            return inSight(QTextCursor::Start) ? u"first"_s
                : inSight(QTextCursor::End)    ? u"last"_s
                                               : u"between"_s;
        };
        moves.append(where());
        for (auto [key, modifiers] : { std::pair(Qt::Key_PageDown, Qt::NoModifier),
                 std::pair(Qt::Key_End, Qt::ControlModifier),
                 std::pair(Qt::Key_Home, Qt::ControlModifier) }) {
            press(key, modifiers);
            moves.append(where());
        }
    };
    w.click(u"cmdUndo"_s);

    QCOMPARE(w.closer.takeBoxes().size(), 2);
    QVERIFY2(reached, qPrintable(u"Tab went to "_s + tabbedTo.join(u", "_s)));
    QCOMPARE(moves, (QStringList { u"first"_s, u"between"_s, u"last"_s, u"first"_s }));
}

// At the first start the work folder is the program's own folder; a run there renames every
// file but the program and its settings file.
void MainWindowTest::firstRunLeavesProgramFilesAlone()
{
    QTemporaryDir programFolder;
    QDir program(programFolder.path());
    for (const QString &name : { u"a.txt"_s, u"kestrin"_s, u"Filepath.ini"_s })
        QVERIFY(QFile(program.filePath(name)).open(QIODevice::WriteOnly));
    Window w(programFolder.path());
    w.field(u"txtPosition(0)"_s)->setText(u"x_"_s);
    w.click(u"cmdFrmmain(0)"_s);
    QCOMPARE(w.closer.takeBoxes(), QStringList { kFinished });
    QCOMPARE(program.entryList(QDir::Files, QDir::Name),
        (QStringList { u"Filepath.ini"_s, u"kestrin"_s, u"x_a.txt"_s }));
}

// The settings button opens the picker on the work folder and disables the undo whatever the
// user answers; a chosen folder becomes the work folder and is remembered at the next start.
void MainWindowTest::settingsButton_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("cancelled") << false;
    QTest::newRow("folder chosen") << true;
}

void MainWindowTest::settingsButton()
{
    QFETCH(bool, choose);

    QTemporaryDir programFolder;
    TestFolder first;
    TestFolder second;
    QVERIFY(first.create(u"a.txt"_s));
    {
        Window w(programFolder.path());
        w.chooseWorkFolder(first.path());
        w.field(u"txtPosition(0)"_s)->setText(u"x"_s);
        w.click(u"cmdFrmmain(0)"_s);
        QCOMPARE(w.closer.takeBoxes(), QStringList { kFinished });
        QVERIFY(w.undoEnabled());

        w.chooseWorkFolder(choose ? second.path() : QString());
        QCOMPARE(w.picker->starts.last(), first.path());
        QVERIFY(!w.undoEnabled());
        QCOMPARE(w.workFolder(), choose ? second.path() : first.path());
        QVERIFY(w.closer.boxes.isEmpty());
        w.window.close();
    }
    Window next(programFolder.path());
    QCOMPARE(next.workFolder(), choose ? second.path() : first.path());
}

// Every way of closing unloads the window: it goes, and the chooser is released, so the settings
// button no longer reaches it.
void MainWindowTest::closing_data()
{
    QTest::addColumn<Closing>("how");
    QTest::newRow("exit button") << Closing::ExitButton;
    QTest::newRow("access key E, then space") << Closing::AccessKey;
    QTest::newRow("close box") << Closing::CloseBox;
}

void MainWindowTest::closing()
{
    QFETCH(Closing, how);

    Window w(m_programFolder.path());
    switch (how) {
    case Closing::ExitButton:
        w.click(u"cmdExit"_s);
        break;
    case Closing::AccessKey:
        QTest::keyClick(&w.window, Qt::Key_E, Qt::AltModifier);
        if (focusedName() != u"cmdExit"_s)
            QTest::keyClick(&w.window, Qt::Key_E, Qt::AltModifier);
        QCOMPARE(focusedName(), u"cmdExit"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        break;
    case Closing::CloseBox:
        w.window.windowHandle()->close();
        break;
    }
    QTRY_VERIFY(!w.window.isVisible());

    w.find<QPushButton>(u"cmdShowdlg"_s)->click();
    QVERIFY(w.picker->starts.isEmpty());
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
