#pragma once

#include "platform/PlatformMessages.h"

#include <QString>

// The message-box texts of the work-folder chooser, exactly as the user sees them.
namespace SettingsMessages {

using PlatformMessages::kErrorTitle;

// The chosen folder is in use, but the settings file could not be written; %1 is the reason.
inline const QString kNotRemembered
    = QStringLiteral("作業フォルダを記憶できませんでした。選んだフォルダはこのまま使えます。\n%1");
// Why a folder with a line break in its path is not remembered: a line of the file cannot hold it.
inline const QString kLineBreakInFolder
    = QStringLiteral("フォルダ名に改行が含まれているため、設定ファイルに書けません。");

} // namespace SettingsMessages
