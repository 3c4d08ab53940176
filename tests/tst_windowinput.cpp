// How the keyboard and the mouse reach the window's controls, as on the desktops people know:
// Return on a focused button, a shared access key, Tab into an option group, a click on what an
// option shows. The real window, headless, with keys and clicks sent to its window as a desktop
// sends them.
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace ExpectedOutputs;

namespace {

// What a click on an option aims at: its circle or its caption.
enum class OptionPart { Circle, Caption };

QString focusedName()
{
    const QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : u"(nothing)"_s;
}

// A key pressed and released as the desktop delivers it: to the window, which hands it to the
// focused control after the shortcuts have had their turn.
void press(frmMain &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// Counts the clicks of every push button of the window.
class ButtonClicks {
public:
    explicit ButtonClicks(const QWidget &window)
    {
        for (QPushButton *button : window.findChildren<QPushButton *>())
            m_spies.push_back({ button->objectName(),
                std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked) });
    }

    // name=count for every button clicked.
    QStringList clicked() const
    {
        QStringList result;
        for (const auto &[name, spy] : m_spies) {
            if (spy->size() > 0)
                result.append(u"%1=%2"_s.arg(name).arg(spy->size()));
        }
        return result;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};

QRect optionPartRect(const QRadioButton &option, OptionPart part)
{
    QStyleOptionButton style;
    style.initFrom(&option);
    style.text = option.text();
    return option.style()->subElementRect(part == OptionPart::Circle
            ? QStyle::SE_RadioButtonIndicator
            : QStyle::SE_RadioButtonFocusRect,
        &style, &option);
}

} // namespace

Q_DECLARE_METATYPE(OptionPart)

class WindowInputTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void returnPressesFocusedButton_data();
    void returnPressesFocusedButton();
    void heldReturnPressesOnce();
    void returnPressesFocusedButtonOfBox();
    void sharedAccessKeyFollowsTabOrder_data();
    void sharedAccessKeyFollowsTabOrder();
    void tabEntersOptionGroupAtSelected_data();
    void tabEntersOptionGroupAtSelected();
    void clickReachesOptionDrawnThere_data();
    void clickReachesOptionDrawnThere();
    void clickReachesFieldUnderCaption_data();
    void clickReachesFieldUnderCaption();

private:
    QTemporaryDir m_programFolder;
};

// At Qt's own 8 pt the window stands at 15 twips to a pixel, as laid out; a test that needs
// another size sets it after this.
void WindowInputTest::init()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
}

// Return and keypad Enter press the focused button, and only that one, once; in a text field they
// change nothing, and the count field's filter types nothing for them.
void WindowInputTest::returnPressesFocusedButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("pressesButton");

    const QList<std::pair<const char *, Qt::Key>> keys { { "Return", Qt::Key_Return },
        { "keypad Enter", Qt::Key_Enter } };
    for (const auto &[keyName, key] : keys) {
        for (const QString &button : { u"cmdShowdlg"_s, u"cmdFrmmain(0)"_s, u"cmdFrmmain(1)"_s,
                 u"cmdFrmmain(2)"_s, u"cmdFrmmain(3)"_s, u"cmdUndo"_s, u"cmdExit"_s }) {
            QTest::addRow("%s on %s", keyName, qPrintable(button)) << button << key << true;
        }
        for (const QString &field : { u"txtPosition(0)"_s, u"txtPosition(1)"_s, u"txtPosition(3)"_s,
                 u"txtRange(0)"_s, u"txtRange(1)"_s, u"txtPosition(4)"_s, u"txtPosition(2)"_s }) {
            QTest::addRow("%s in %s", keyName, qPrintable(field)) << field << key << false;
        }
    }
}

void WindowInputTest::returnPressesFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);
    QFETCH(bool, pressesButton);

    TestFolder folder;
    QVERIFY(folder.create(u"a.txt"_s));
    QTemporaryDir programFolder;
    Window w(programFolder.path());
    w.chooseWorkFolder(folder.path());
    // A run first, so that the undo button is enabled.
    w.field(u"txtPosition(0)"_s)->setText(u"x_"_s);
    w.click(u"cmdFrmmain(0)"_s);
    QCOMPARE(w.closer.takeBoxes(), QStringList { kFinished });
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.picker->answer = QString();

    QWidget *focused = w.find(focus);
    const auto *field = qobject_cast<QLineEdit *>(focused);
    const QString text = field ? field->text() : QString();
    focused->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusedName(), focus);
    const ButtonClicks clicks(w.window);
    press(w.window, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QCOMPARE(clicks.clicked(), pressesButton ? QStringList { focus + u"=1"_s } : QStringList {});
    if (field)
        QCOMPARE(field->text(), text);
    QCOMPARE(w.closer.faults, QStringList());
}

// A Return held down presses the button once: its repeats do not run the group again, nor confirm a
// box that the first press opened.
void WindowInputTest::heldReturnPressesOnce()
{
    Window w(m_programFolder.path());
    QWidget *replace = w.find(u"cmdFrmmain(1)"_s); // refused at once: the search text is empty
    replace->setFocus(Qt::TabFocusReason);
    const ButtonClicks clicks(w.window);
    for (const bool repeat : { false, true, true }) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, repeat);
        QApplication::sendEvent(replace, &held);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QApplication::sendEvent(replace, &release);
    QCOMPARE(clicks.clicked(), QStringList { u"cmdFrmmain(1)=1"_s });
    QCOMPARE(w.status(), kReplaceTextEmptyText);
}

// In a box, Return presses the focused button too: on the button that shows the details it shows
// them, and the box stays until OK is pressed.
void WindowInputTest::returnPressesFocusedButtonOfBox()
{
    QStringList names;
    for (int i = 0; i < int(kFilesShownInBox) + 1; ++i)
        names.append(u"f%1.txt"_s.arg(i));
    TestFolder folder;
    Window w(m_programFolder.path());
    QVERIFY(w.addThenRemoveEveryFile(folder, names));

    QStringList seen;
    w.closer.inspect = [&seen](QMessageBox &box) {
        QAbstractButton *details = nullptr;
        for (QAbstractButton *button : box.buttons()) {
            if (button != box.button(QMessageBox::Ok))
                details = button;
        }
        if (!details)
            return;
        const auto *detailsText = box.findChild<QTextEdit *>();
        details->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(box.windowHandle(), Qt::Key_Return);
            seen.append(u"%1, details %2"_s.arg(box.isVisible() ? u"open"_s : u"closed"_s,
                detailsText && detailsText->isVisible() ? u"shown"_s : u"hidden"_s));
        }
    };
    w.click(u"cmdUndo"_s);

    QCOMPARE(w.closer.takeBoxes().size(), 2); // the undo's box and its details
    QCOMPARE(seen, (QStringList { u"open, details shown"_s, u"open, details hidden"_s }));
}

// Alt+E, which 変換(E) and 終了(E) share, moves the focus to the next of them after the focus in
// tab order, round the end, and presses neither.
void WindowInputTest::sharedAccessKeyFollowsTabOrder_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("focused"); // after each of three presses

    const QString range = u"cmdFrmmain(2)"_s;
    const QString exit = u"cmdExit"_s;
    QTest::newRow("from the range's start field")
        << u"txtRange(0)"_s << QStringList { range, exit, range };
    QTest::newRow("from the settings button")
        << u"cmdShowdlg"_s << QStringList { range, exit, range };
    QTest::newRow("from the count field, between the two")
        << u"txtPosition(2)"_s << QStringList { exit, range, exit };
    QTest::newRow("from the range button") << range << QStringList { exit, range, exit };
    QTest::newRow("from the exit button, round the end")
        << exit << QStringList { range, exit, range };
    QTest::newRow("from the last tab stop, round the end")
        << u"chkStr2"_s << QStringList { range, exit, range };
}

void WindowInputTest::sharedAccessKeyFollowsTabOrder()
{
    QFETCH(QString, start);
    QFETCH(QStringList, focused);

    Window w(m_programFolder.path());
    w.find(start)->setFocus(Qt::TabFocusReason);
    const ButtonClicks clicks(w.window);
    QStringList seen;
    for (int i = 0; i < focused.size(); ++i) {
        press(w.window, Qt::Key_E, Qt::AltModifier);
        seen.append(focusedName());
    }
    QCOMPARE(seen, focused);
    QCOMPARE(clicks.clicked(), QStringList());
    QVERIFY(w.window.isVisible());
}

// Tab and Shift+Tab reach an option group only at its selected button, whether the group had the
// focus before or not and whichever button of it had it; from the start, the focus then goes all
// the way round both ways without touching an unselected option, and meets every selected one.
void WindowInputTest::tabEntersOptionGroupAtSelected_data()
{
    QTest::addColumn<QStringList>("select");
    QTest::addColumn<QString>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("expected");

    const QStringList none;
    QTest::newRow("five Tabs from the count field pass the add group")
        << none << u"txtPosition(2)"_s << Qt::Key_Tab << 5 << u"chkStr1"_s;
    QTest::newRow("three Shift+Tabs from the settings button pass the add group")
        << none << u"cmdShowdlg"_s << Qt::Key_Backtab << 3 << u"updBtn"_s;
    QTest::newRow("Shift+Tab into the add group at its back")
        << QStringList { u"optBtn(1)"_s } << u"cmdShowdlg"_s << Qt::Key_Backtab << 3
        << u"optBtn(1)"_s;
    QTest::newRow("Shift+Tab into the add group before the full stop")
        << QStringList { u"optBtn(4)"_s } << u"cmdShowdlg"_s << Qt::Key_Backtab << 3
        << u"optBtn(4)"_s;
    QTest::newRow("Tab from the add text passes the unselected front")
        << QStringList { u"optBtn(4)"_s } << u"txtPosition(0)"_s << Qt::Key_Tab << 1
        << u"cmdFrmmain(0)"_s;
    QTest::newRow("Tab into the delete group at its front")
        << none << u"txtPosition(2)"_s << Qt::Key_Tab << 1 << u"optBtn(2)"_s;
    QTest::newRow("Shift+Tab into the delete group at its front")
        << none << u"cmdFrmmain(3)"_s << Qt::Key_Backtab << 1 << u"optBtn(2)"_s;
    QTest::newRow("Tab into the delete group at its back")
        << QStringList { u"optBtn(3)"_s } << u"cmdExit"_s << Qt::Key_Tab << 1 << u"optBtn(3)"_s;
    // A press on an option that is let go elsewhere gives it the focus without selecting it.
    QTest::newRow("from an unselected option that has the focus")
        << none << u"optBtn(1)"_s << Qt::Key_Tab << 1 << u"chkStr1"_s;
}

void WindowInputTest::tabEntersOptionGroupAtSelected()
{
    QFETCH(QStringList, select);
    QFETCH(QString, start);
    QFETCH(Qt::Key, key);
    QFETCH(int, presses);
    QFETCH(QString, expected);

    Window w(m_programFolder.path());
    for (const QString &name : select)
        w.click(name);
    w.find(start)->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < presses; ++i)
        press(w.window, key);
    QCOMPARE(focusedName(), expected);

    const QList<QRadioButton *> options = w.window.findChildren<QRadioButton *>();
    for (const Qt::Key direction : { Qt::Key_Tab, Qt::Key_Backtab }) {
        QStringList unselected;
        QSet<QString> selectedMet;
        // More presses than the window has tab stops: all the way round.
        for (int i = 0; i < 2 * 20; ++i) {
            press(w.window, direction);
            const auto *option = qobject_cast<const QRadioButton *>(QApplication::focusWidget());
            if (option && !option->isChecked())
                unselected.append(option->objectName());
            else if (option)
                selectedMet.insert(option->objectName());
        }
        QCOMPARE(unselected, QStringList());
        QCOMPARE(selectedMet.size(), 2);
    }
}

// A click on an option's circle or caption selects that option and gives it the focus, also where
// the place of an option created later lies over it (後 over ．前's circle).
void WindowInputTest::clickReachesOptionDrawnThere_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<OptionPart>("part");
    QTest::addColumn<int>("pointSize");

    for (const int pointSize : { 8, 14 }) {
        for (const int index : { 4, 0, 1, 3, 2 }) {
            const QString option = u"optBtn(%1)"_s.arg(index);
            QTest::addRow("%s circle at %d pt", qPrintable(option), pointSize)
                << option << OptionPart::Circle << pointSize;
            QTest::addRow("%s caption at %d pt", qPrintable(option), pointSize)
                << option << OptionPart::Caption << pointSize;
        }
    }
}

void WindowInputTest::clickReachesOptionDrawnThere()
{
    QFETCH(QString, option);
    QFETCH(OptionPart, part);
    QFETCH(int, pointSize);

    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    QApplication::setFont(font);
    Window w(m_programFolder.path());
    // Select another option of the same group first, so that the click has something to change.
    auto *target = w.find<QRadioButton>(option);
    for (QRadioButton *other : target->parentWidget()->findChildren<QRadioButton *>()) {
        if (other != target) {
            other->click();
            break;
        }
    }
    QVERIFY(!target->isChecked());

    const QPoint aim = target->mapTo(&w.window, optionPartRect(*target, part).center());
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, aim);
    QVERIFY2(target->isChecked(),
        qPrintable(u"under the pointer: "_s + w.window.childAt(aim)->objectName()));
    QCOMPARE(focusedName(), option);
}

// The captions "To" and "～" reach over the edges of the fields beside them; a click on such an
// edge, which shows as the field's, puts the cursor in the field.
void WindowInputTest::clickReachesFieldUnderCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");

    QTest::newRow("replace's To over its field") << u"Label1(3)"_s << u"txtPosition(3)"_s;
    QTest::newRow("range's To over its field") << u"Label1(4)"_s << u"txtPosition(4)"_s;
    QTest::newRow("～ over the start marker's field") << u"Label2"_s << u"txtRange(0)"_s;
    QTest::newRow("～ over the end marker's field") << u"Label2"_s << u"txtRange(1)"_s;
}

void WindowInputTest::clickReachesFieldUnderCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, field);

    Window w(m_programFolder.path());
    const QWidget *label = w.find(caption);
    QWidget *edit = w.find(field);
    const QRect overlap = label->geometry() & edit->geometry();
    QVERIFY2(!overlap.isEmpty(), "the caption no longer reaches over the field");

    const QPoint aim = edit->parentWidget()->mapTo(&w.window, overlap.center());
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, aim);
    QCOMPARE(focusedName(), field);
}

QTEST_MAIN(WindowInputTest)
#include "tst_windowinput.moc"
