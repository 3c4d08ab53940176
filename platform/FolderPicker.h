#pragma once

#include <QString>

// The platform's modal folder picker, owned by the main window. The window makes the real one
// (DialogFolderPicker, which needs widgets); tests put a scripted one in its place.
class FolderPicker {
public:
    virtual ~FolderPicker() = default;

    // Lets the user choose a file-system folder, opened on start (none preselected when start
    // is empty). Returns the chosen folder's path with the platform's separators, or the empty
    // text when the user cancelled. Throws nothing.
    virtual QString pickFolder(const QString &start) = 0;
};
