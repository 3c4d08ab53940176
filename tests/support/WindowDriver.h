#pragma once

// The real main window as the window tests drive it: shown and active, with a scripted folder
// picker, and every message box closed as soon as it shows.
#include "app/frmMain.h"
#include "settings/ProgramPlaces.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RecordingView.h"
#include "tests/support/ScriptedFolderPicker.h"
#include "tests/support/TestFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

// Closes every message box as soon as it shows, recording it as RecordingView does, and notes every
// way a box differs from the program's boxes: modal to the window, no icon, one OK button, plain
// cursor while it waits.
class BoxCloser final : public QObject {
public:
    explicit BoxCloser(const QWidget *owner)
        : m_owner(owner)
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxCloser::closeShownBox);
        m_timer.start(5);
    }

    QStringList takeBoxes() { return std::exchange(boxes, {}); }

    QStringList boxes;
    QStringList faults;
    // Called with each box before it is closed, for a test that looks closer.
    std::function<void(QMessageBox &)> inspect;

private:
    void closeShownBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        boxes.append(RecordingView::box(box->windowTitle(), box->text()));
        if (!box->detailedText().isEmpty())
            boxes.append(QStringLiteral("details: ") + box->detailedText());
        if (box->frameGeometry().height() > box->screen()->availableGeometry().height())
            faults.append(QStringLiteral("taller than the screen"));
        if (box->icon() != QMessageBox::NoIcon)
            faults.append(QStringLiteral("icon"));
        // Besides OK, a box with a detailed text has the button that shows it.
        const int buttons = box->detailedText().isEmpty() ? 1 : 2;
        if (box->buttons().size() != buttons || box->standardButtons() != QMessageBox::Ok)
            faults.append(QStringLiteral("buttons"));
        if (box->parentWidget() != m_owner || !box->isModal())
            faults.append(QStringLiteral("not modal to the window"));
        if (QGuiApplication::overrideCursor())
            faults.append(QStringLiteral("busy cursor over the box"));
        if (inspect)
            inspect(*box);
        box->button(QMessageBox::Ok)->click();
    }

    const QWidget *m_owner;
    QTimer m_timer;
};

// The real window with a scripted picker, over a program folder of its own (which holds the
// settings file), shown and active. It renames through renamer and its progress goes by clock
// when a test gives them.
class Window {
public:
    explicit Window(const QString &programFolder, RenameService *renamer = nullptr,
        const WorkClock *clock = nullptr)
        : window(
            [this](QWidget &) {
                auto scripted = std::make_unique<ScriptedFolderPicker>();
                picker = scripted.get();
                return scripted;
            },
            decideProgramPlaces(
                { QDir::toNativeSeparators(programFolder + QStringLiteral("/kestrin")), {}, true }),
            renamer, clock)
        , closer(&window)
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
    }

    template <typename Widget = QWidget> Widget *find(const QString &name) const
    {
        Widget *widget = window.findChild<Widget *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QLineEdit *field(const QString &name) const { return find<QLineEdit>(name); }
    QString status() const { return find<QLabel>(QStringLiteral("lblStatus"))->text(); }
    QString workFolder() const { return find<QLabel>(QStringLiteral("lblWorkpath"))->text(); }
    bool undoEnabled() const { return find(QStringLiteral("cmdUndo"))->isEnabled(); }
    void click(const QString &name) const { QTest::mouseClick(find(name), Qt::LeftButton); }

    // Chooses folder through the settings button, as the user does.
    void chooseWorkFolder(const QString &folder) const
    {
        picker->answer = folder;
        click(QStringLiteral("cmdShowdlg"));
    }

    // Makes the next undo report every one of names as not put back: a folder of those files
    // becomes the work folder, an add of "new_" renames them all (its box closed), and each
    // renamed file is removed. False where the add did not complete or a file could not go.
    bool addThenRemoveEveryFile(TestFolder &folder, const QStringList &names)
    {
        if (!folder.create(names))
            return false;
        chooseWorkFolder(folder.path());
        field(QStringLiteral("txtPosition(0)"))->setText(QStringLiteral("new_"));
        click(QStringLiteral("cmdFrmmain(0)"));
        if (closer.takeBoxes() != QStringList { ExpectedOutputs::kFinished })
            return false;
        return std::all_of(names.begin(), names.end(), [&](const QString &name) {
            return QFile::remove(folder.path() + QStringLiteral("new_") + name);
        });
    }

    ScriptedFolderPicker *picker = nullptr;
    frmMain window;
    BoxCloser closer;
};
