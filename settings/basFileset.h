#pragma once

#include <QString>

class FolderPicker;

// The folder picker call and its path helper.
namespace basFileset {

// Shows picker (modal to the main window it was made for), opened on start. Returns the chosen
// folder passed through Fixpath, so it ends in a separator, or "" when the user cancelled.
QString Browsefolder(FolderPicker &picker, const QString &start);

// Appends the platform's separator to path unless it already ends in one ("/" counts on Windows
// too). On Windows trailing spaces are dropped first, and a path that ends in a separator before
// them is left as it is; an empty or all-space path becomes the separator alone. On POSIX,
// where trailing spaces belong to the name, path is kept exactly and only the separator added.
void Fixpath(QString &path);

} // namespace basFileset
