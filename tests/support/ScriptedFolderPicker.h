#pragma once

#include "platform/FolderPicker.h"
#include "platform/OperationError.h"

#include <QStringList>

// A folder picker that answers as a user was told to: confirms answer ("" cancels), or throws
// failure when one is set. Records the start folder of every call.
class ScriptedFolderPicker final : public FolderPicker {
public:
    QString pickFolder(const QString &start) override
    {
        starts.append(start);
        if (!failure.isEmpty())
            throw OperationError(failure);
        return answer;
    }

    QString answer;
    QString failure;
    QStringList starts;
};
