#pragma once

#include "app/work/LongWork.h"
#include "app/work/WorkThreadView.h"
#include "platform/FolderFileList.h"
#include "platform/FolderPicker.h"
#include "platform/NoReplaceRename.h"
#include "rename/BatchRun.h"
#include "rename/RunView.h"
#include "settings/MessageSink.h"
#include "settings/ProgramPlaces.h"
#include "settings/clsSetfolder.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class Spinner;
class StatusLine;
class TwipsScale;
class WorkFolderLabel;

// The program's only window: the work-folder group, the four rename groups with their run
// buttons, the status line and the undo and exit buttons, in a fixed layout. Its handlers read
// the controls, call one function of the layers below and show what comes back; the window
// holds no rename logic. It is the view of the runs and of the chooser (status label, message
// boxes, undo button).
class frmMain final : public QWidget, private RunView, private MessageSink {
    Q_OBJECT

public:
    // Makes the folder picker owned by the window; main passes the real dialog, tests a double.
    using PickerFactory = std::function<std::unique_ptr<FolderPicker>(QWidget &owner)>;

    // places says where the settings file is and which folder is the fallback work folder. The
    // runs rename through renamer, the real no-replace rename unless a test passes its own, and
    // their progress goes by clock, the steady clock unless a test passes its own.
    frmMain(const PickerFactory &makePicker, ProgramPlaces places, RenameService *renamer = nullptr,
        const WorkClock *clock = nullptr, QWidget *parent = nullptr);
    ~frmMain() override;

    // Ends the program, as a session's end or a signal asks: at once outside work, otherwise
    // once the work has come to its end.
    void endProgram();
    // For an end that does not wait for the event loop: brings work in progress to its end
    // without the window before it returns.
    void finishWork();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls(const TwipsScale &twips);
    void setUpTabOrder();

    void Form_Load();
    void Form_Unload();
    void cmdExit_Click();
    void cmdShowdlg_Click();
    void cmdFrmmain_Click(RunOperation operation);
    void cmdUndo_Click();
    // keyAscii is the typed character; setting it to 0 discards it.
    void txtPosition_KeyPress(int index, char16_t &keyAscii);

    // The typed characters of text that the key filter of txtPosition(index) lets through.
    QString keptCharacters(int index, const QString &text);
    RunFields readFields() const;

    void setStatus(const QString &text) override;
    void showMessage(const QString &prompt, const QString &title) override;
    void showMessage(
        const QString &prompt, const QString &title, const QString &detailedText) override;
    void setUndoEnabled(bool enabled) override;
    void showProgress(int done, int total) override;

    QPushButton *cmdUndo = nullptr;
    QPushButton *cmdExit = nullptr;
    QPushButton *cmdShowdlg = nullptr;
    WorkFolderLabel *lblWorkpath = nullptr;
    std::array<QPushButton *, 4> cmdFrmmain {};
    std::array<QLineEdit *, 5> txtPosition {};
    std::array<QLineEdit *, 2> txtRange {};
    std::array<QRadioButton *, 5> optBtn {};
    QCheckBox *chkStr1 = nullptr;
    QCheckBox *chkStr2 = nullptr;
    Spinner *updBtn = nullptr;
    StatusLine *lblStatus = nullptr;
    // Over the status line while long work shows how far it has come.
    QProgressBar *m_progress = nullptr;

    FolderFileList filList;
    NoReplaceRename m_renamer;
    LongWork m_work;
    WorkThreadView m_workView { *this, m_work };
    BatchRun m_run;
    std::unique_ptr<FolderPicker> m_picker;
    ProgramPlaces m_places;
    std::optional<clsSetfolder> objSetfolder;
};
