#pragma once

#include <QtGlobal>

#include <time.h>

// A POSIX time as nanoseconds since 1970, as birth times and the file clock are compared.
inline qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}
