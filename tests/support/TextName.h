#pragma once

#include "platform/FileNamePool.h"

#include <QString>

// A file name written as text in a test, in the system's form for the calls that take one.
class TextName {
public:
    explicit TextName(const QString &text) { m_pool.append(QStringView(text)); }
    operator NativeFileName() const { return m_pool.at(0); }

private:
    FileNamePool m_pool;
};
