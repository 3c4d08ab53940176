#include "platform/FileNamePool.h"

#include "platform/FileNames.h"

#include <algorithm>

void NativeFileName::decode(QString &text) const
{
    text.resize(m_size);
    std::copy(m_units, m_units + m_size, reinterpret_cast<char16_t *>(text.data()));
}

void FileNamePool::append(QStringView name)
{
    append(reinterpret_cast<const char16_t *>(name.utf16()), name.size());
}

bool FileNamePool::appendNewName(const QString &name)
{
    append(QStringView(name));
    return isNewFileName(name);
}

bool FileNamePool::appendNewNameUtf8(QByteArrayView utf8)
{
    return appendNewName(QString::fromUtf8(utf8));
}
