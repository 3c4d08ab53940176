#include "FileList.h"

void FolderFileList::setPath(const QString &folder)
{
    m_names = listPlainFiles(folder);
    m_folder = folder;
}

void FolderFileList::refresh()
{
    m_names = listPlainFiles(m_folder);
}
