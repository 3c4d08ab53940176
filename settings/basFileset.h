#pragma once

#include <QString>

class FolderPicker;

// The folder picker call and its path helper.
namespace basFileset {

// Shows picker (modal to the main window it was made for), opened on start. Returns the chosen
// folder passed through Fixpath, so it ends in a separator, or "" when the user cancelled.
// Lets the picker's OperationError through.
QString Browsefolder(FolderPicker &picker, const QString &start);

// Appends the platform's separator to path, after dropping its trailing spaces, unless path
// without its outer spaces already ends in a separator ("/" counts on Windows too); leading
// spaces stay. An empty or all-space path becomes the separator alone.
void Fixpath(QString &path);

} // namespace basFileset
