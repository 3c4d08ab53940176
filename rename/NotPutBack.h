#pragma once

#include <QList>
#include <QString>

// A file that a take-back or the undo could not put back: its name now, the name it should have,
// and why.
struct NotPutBack {
    QString currentName;
    QString originalName;
    QString reason;
};

// The texts of a box that lists files: its prompt shows the first files and how many more, so
// that it fits a screen and appears at once whatever the count; the detailed text, empty when the
// prompt shows them all, holds the whole list.
struct FileListMessage {
    QString prompt;
    QString detailedText;
};

// How many files a box's prompt lists at most.
inline constexpr qsizetype kFilesShownInBox = 10;

// The message of a take-back or undo followed by every file it could not put back.
FileListMessage withNotPutBack(const QString &message, const QList<NotPutBack> &notPutBack);
