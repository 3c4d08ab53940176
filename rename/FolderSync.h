#pragma once

#include <QString>

class FolderHandle;
class RenameService;

// Syncs folder after the last rename of a run, a take-back or an undo, before the box that
// reports its end: returns why the renames could not be confirmed on disk, or an empty text.
QString syncAfterRenames(RenameService &renamer, const FolderHandle &folder);

// A box's message followed, where reason is not empty, by the note that its renames are done but
// not confirmed on disk, and why.
QString withSyncNote(const QString &message, const QString &reason);
