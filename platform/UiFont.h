#pragma once

#include <QFont>
#include <QStringList>

#include <optional>

// The family the window's texts use on Windows: the system's interface family when it is a real
// family with Japanese glyphs (not an alias such as MS Shell Dlg), else the first installed of
// Yu Gothic UI, Meiryo UI and MS UI Gothic. An empty string when none of them is installed.
// japaneseFamilies are the installed families that hold Japanese.
QString windowsUiFamily(const QString &systemFamily, const QStringList &japaneseFamilies);

// The application font this system wants in place of Qt's own choice: on Windows the system's
// font in the family windowsUiFamily() picks; nothing where Qt's choice stands (on POSIX,
// fontconfig's, and on Windows when no family fits).
std::optional<QFont> systemUiFont();
