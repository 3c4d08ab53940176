#include "platform/FolderFileList.h"

void FolderFileList::setPath(const QString &folder)
{
    m_files = listPlainFiles(folder);
    m_folder = folder;
}

void FolderFileList::refresh()
{
    m_files = listPlainFiles(m_folder);
}
