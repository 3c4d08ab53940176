#pragma once

#include "platform/NoReplaceRename.h"
#include "platform/OperationError.h"

#include <QSet>
#include <QStringList>

// The real no-replace rename, except that the calls numbered in failAt (from 1, take-backs
// included) fail without touching the disk. calls records every request as "old → new".
class FaultyRename final : public RenameService {
public:
    void rename(const QString &folder, const QString &oldName, const QString &newName) override
    {
        calls.append(oldName + QStringLiteral(" → ") + newName);
        if (failAt.contains(static_cast<int>(calls.size())))
            throw OperationError(QStringLiteral("injected failure"));
        m_real.rename(folder, oldName, newName);
    }

    QSet<int> failAt;
    QStringList calls;

private:
    NoReplaceRename m_real;
};
