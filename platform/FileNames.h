#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The separator that ends the work folder and joins it to a file name.
#ifdef Q_OS_WIN
inline constexpr QChar kPathSeparator = u'\\';
// Windows takes "/" as a separator too.
inline constexpr bool isPathSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}
#else
inline constexpr QChar kPathSeparator = u'/';
inline constexpr bool isPathSeparator(QChar c)
{
    return c == u'/';
}
#endif

// Whether spaces at the end of a path belong to the name: on POSIX they do; Windows drops them
// from every name, so there they are only stray spaces around the path.
#ifdef Q_OS_WIN
inline constexpr bool kTrailingSpacesBelongToName = false;
#else
inline constexpr bool kTrailingSpacesBelongToName = true;
#endif

// path with kPathSeparator appended unless it already ends in it.
inline QString withTrailingSeparator(QString path)
{
    if (!path.endsWith(kPathSeparator))
        path += kPathSeparator;
    return path;
}

// True when name can only name an entry of the folder it is joined to: isPlainWholeName, no
// separator or NUL (and on Windows none of the characters names cannot hold), and its text
// survives the round trip through the file-name encoding unchanged.
bool isPlainFileName(const QString &name);

// The part of isPlainFileName that looks at the name as a whole: not empty, not "." or "..". Only
// a name of one or two units can be either, so the others skip the comparisons.
inline bool isPlainWholeName(QStringView name)
{
    return !name.isEmpty() && (name.size() > 2 || (name != u"." && name != u".."));
}

// The length of name in the units of the system's file names: bytes of the file-name encoding
// (UTF-8) on POSIX, UTF-16 units on Windows. A file system may count its limit otherwise
// (FileNameLimit).
qsizetype fileNameLength(QStringView name);

// True when the file list shows a file of this name: on POSIX a leading "." hides a file; on
// Windows hidden is an attribute, so every name is shown there.
bool isShownFileName(const QString &name);

// The rule for new names. Why no file may be renamed to name, as the reason of a failed rename;
// empty when one may: a name that is not a plain file name could move the file out of its
// folder, and one the list does not show would make the file vanish from the program.
QString newNameRefusal(const QString &name);
// Whether a file may be renamed to name: a plain file name that the list shows. Every new name is
// held to it: the name pool's appendNewName, and the joined add by its text.
bool isNewFileName(const QString &name);

// True when the folder path names the folder it was read from: its text turns into the system's
// file-name form and back unchanged. A path that fails could name another folder, or none.
bool survivesFileNameEncoding(const QString &path);
