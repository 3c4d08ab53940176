#pragma once

#include "platform/FolderPicker.h"

#include <QStringList>

// A folder picker that answers as a user was told to: confirms answer ("" cancels). Records the
// start folder of every call.
class ScriptedFolderPicker final : public FolderPicker {
public:
    QString pickFolder(const QString &start) override
    {
        starts.append(start);
        return answer;
    }

    QString answer;
    QStringList starts;
};
