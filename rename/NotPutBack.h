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

// The message of a take-back or undo followed by every file it could not put back.
QString withNotPutBack(const QString &message, const QList<NotPutBack> &notPutBack);
