#pragma once

#include "platform/FileNamePool.h"

#include <QStringView>
#include <QtGlobal>

#include <limits>
#include <type_traits>

// The longest name that a folder's file system holds, in the units it counts: UTF-16 units where
// it keeps names as UTF-16 (NTFS, exFAT, and every file system on Windows), else the bytes of the
// file-name encoding.
struct FileNameLimit {
    qsizetype length = std::numeric_limits<qsizetype>::max();
    bool countsUtf16Units = false;

    // How long a name is in the limit's units, in the system's form or as text. Inline for the
    // names in the system's form, of which a run measures every one.
    qsizetype lengthOf(NativeFileName name) const
    {
        constexpr bool systemFormIsUtf16 = std::is_same_v<FileNameUnit, char16_t>;
        return countsUtf16Units && !systemFormIsUtf16 ? utf16UnitsOf(name) : name.size();
    }
    qsizetype lengthOf(QStringView name) const;

private:
    // The UTF-16 units of a name whose system form is UTF-8.
    static qsizetype utf16UnitsOf(NativeFileName name);
};
