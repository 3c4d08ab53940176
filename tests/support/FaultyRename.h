#pragma once

#include "platform/NoReplaceRename.h"
#include "platform/OperationError.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <new>
#include <optional>

// The real no-replace rename, except that the calls numbered in failAt (from 1, take-backs
// included) fail without touching the disk, and those in outOfMemoryAt throw std::bad_alloc.
// calls records every request as "old → new". beforeCall, when set, runs before each call with
// its number: a test changes the disk there, between two renames, as another process could. The
// name limit is the file system's unless limit says otherwise. Each sync of the folder runs
// onSync first, and fails with syncFailure as its reason where that is set. The confinement is the
// real one.
class FaultyRename final : public RenameService {
public:
    void rename(const FolderHandle &folder, NativeFileName oldName, NativeFileName newName) override
    {
        calls.append(oldName.toString() + QStringLiteral(" → ") + newName.toString());
        const int call = static_cast<int>(calls.size());
        if (beforeCall)
            beforeCall(call);
        if (failAt.contains(call))
            throw OperationError(QStringLiteral("injected failure"));
        if (outOfMemoryAt.contains(call))
            throw std::bad_alloc();
        m_real.rename(folder, oldName, newName);
    }
    FileNameLimit nameLimit(const FolderHandle &folder) const override
    {
        return limit ? *limit : m_real.nameLimit(folder);
    }
    void confineWork(const FolderHandle &folder) override { m_real.confineWork(folder); }
    void syncFolder(const FolderHandle &folder) override
    {
        if (onSync)
            onSync();
        if (syncFailure)
            throw OperationError(*syncFailure);
        m_real.syncFolder(folder);
    }

    QSet<int> failAt;
    QSet<int> outOfMemoryAt; // calls that find no memory for their work
    std::optional<FileNameLimit> limit; // the name limit reported instead of the file system's
    QStringList calls;
    std::function<void(int call)> beforeCall;
    std::function<void()> onSync;
    std::optional<QString> syncFailure;

private:
    NoReplaceRename m_real;
};
