#include "platform/FileNameLimit.h"

#include "platform/FileNames.h"

qsizetype FileNameLimit::lengthOf(QStringView name) const
{
    return countsUtf16Units ? name.size() : fileNameLength(name);
}

qsizetype FileNameLimit::utf16UnitsOf(NativeFileName name)
{
    // Every character of UTF-8 has one lead byte, and those of four bytes take two units.
    qsizetype units = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name.data()[i]);
        units += (byte & 0xC0) != 0x80;
        units += byte >= 0xF0;
    }
    return units;
}
