#pragma once

#include "platform/FolderFileList.h"
#include "platform/OperationError.h"

// The real file list of a folder, with the fault a test turns on: reads that fail, as they do
// for a folder gone unreadable.
class FaultyFileList final : public FileList {
public:
    void read(const FolderHandle &folder) override
    {
        if (failRefresh)
            throw OperationError(QStringLiteral("Permission denied"));
        m_real.read(folder);
    }
    int count() const override { return m_real.count(); }
    QString name(int index) const override { return m_real.name(index); }
    FileId identity(int index) const override { return m_real.identity(index); }

    bool failRefresh = false;

private:
    FolderFileList m_real;
};
