#pragma once

#include <QString>

class CaptionHolder;
class FolderPicker;
class MessageSink;

// Looks after the work folder, whose only store while the program runs is the caption of the
// bound label: fills it at start-up from the settings file or with the fallback folder, and
// lets the user choose a new one, which it writes to the settings file. It is the caption's one
// writer, and every caption it writes ends in the separator.
//
// The window's use, in this order:
//   clsSetfolder objSetfolder(picker, messages,    // picker: DialogFolderPicker(this)
//       places.settingsFolder, places.fallbackFolder);
//   objSetfolder.Setobj(workFolderLabel);          // at load
//   objSetfolder.SetBegin();
//   objSetfolder.Opendlg();                        // at each click of the settings button
//   objSetfolder.Releaseobj();                     // at unload
// picker, messages and the bound label are not owned and must outlive their use here.
// SetBegin and Opendlg throw nothing: the settings file's lookup fails quietly, the picker
// throws nothing, and a failed write is shown through messages. Without a bound label they do
// nothing.
class clsSetfolder {
public:
    // settingsFolder holds the settings file; fallbackFolder is the work folder when none is
    // remembered (see ProgramPlaces). Tests pass folders of their own.
    clsSetfolder(FolderPicker &picker, MessageSink &messages, QString settingsFolder,
        QString fallbackFolder);

    // Binds the label whose caption holds the work folder.
    void Setobj(CaptionHolder &label) { objLabel = &label; }
    // Unbinds the label.
    void Releaseobj() { objLabel = nullptr; }

    // Sets the caption to the remembered work folder when it still exists and its path survives
    // the file-name encoding, otherwise to the fallback folder; either way it ends in the
    // separator. Shows nothing.
    void SetBegin();

    // Opens the picker on the caption's folder. Cancelled: nothing changes. Confirmed: the
    // caption becomes the chosen folder (ending in the separator) and the settings file is
    // rewritten with it; when that write fails the folder stays in the caption and a message
    // box says it could not be remembered (a path with a line break is never written). A chosen
    // folder whose path does not survive the file-name encoding is refused with a message box
    // and changes nothing.
    void Opendlg();

private:
    CaptionHolder *objLabel = nullptr;
    FolderPicker &m_picker;
    MessageSink &m_messages;
    QString m_settingsFolder;
    QString m_fallbackFolder;
};
