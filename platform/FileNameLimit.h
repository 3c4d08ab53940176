#pragma once

#include "platform/FileNamePool.h"

#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <limits>
#include <type_traits>

// The longest name that a folder's file system holds, in the units it counts: UTF-16 units where
// it keeps names as UTF-16 (NTFS, exFAT, and every file system on Windows), else the bytes of the
// file-name encoding; and whether it holds characters beyond ASCII.
struct FileNameLimit {
    qsizetype length = std::numeric_limits<qsizetype>::max();
    bool countsUtf16Units = false;
    // FAT through FUSE (fusefat) deletes a file that it is asked to give any other name.
    bool asciiOnly = false;

    // How long a name is in the limit's units, in the system's form or as text. Inline for the
    // names in the system's form, of which a run measures every one.
    qsizetype lengthOf(NativeFileName name) const
    {
        constexpr bool systemFormIsUtf16 = std::is_same_v<FileNameUnit, char16_t>;
        return countsUtf16Units && !systemFormIsUtf16 ? utf16UnitsOf(name) : name.size();
    }
    qsizetype lengthOf(QStringView name) const;
    // Whether every character of a name in the system's form is one the file system holds.
    bool holdsCharactersOf(NativeFileName name) const
    {
        return !asciiOnly
            || std::all_of(name.data(), name.data() + name.size(),
                [](FileNameUnit unit) { return std::make_unsigned_t<FileNameUnit>(unit) < 0x80; });
    }

private:
    // The UTF-16 units of a name whose system form is UTF-8.
    static qsizetype utf16UnitsOf(NativeFileName name);
};
