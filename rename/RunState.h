#pragma once

#include <QString>
#include <QStringList>

// The state that every run shares, as the last run-button click left it.
struct RunState {
    QString strWorkpath; // the work folder, ending in the separator
    QStringList arrOldname; // entry i: name of list file i before the run; count + 1 slots
    QStringList arrNewname; // entry i: the new name the run built for file i; count + 1 slots
};
