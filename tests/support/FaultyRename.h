#pragma once

#include "platform/NoReplaceRename.h"
#include "platform/OperationError.h"

#include <QSet>
#include <QStringList>

#include <functional>

// The real no-replace rename, except that the calls numbered in failAt (from 1, take-backs
// included) fail without touching the disk. calls records every request as "old → new".
// beforeCall, when set, runs before each call with its number: a test changes the disk there,
// between two renames, as another process could.
class FaultyRename final : public RenameService {
public:
    void rename(const FolderHandle &folder, const QString &oldName, const QString &newName) override
    {
        calls.append(oldName + QStringLiteral(" → ") + newName);
        const int call = static_cast<int>(calls.size());
        if (beforeCall)
            beforeCall(call);
        if (failAt.contains(call))
            throw OperationError(QStringLiteral("injected failure"));
        m_real.rename(folder, oldName, newName);
    }

    QSet<int> failAt;
    QStringList calls;
    std::function<void(int call)> beforeCall;

private:
    NoReplaceRename m_real;
};
