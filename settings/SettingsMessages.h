#pragma once

#include "platform/PlatformMessages.h"

#include <QString>

// The message-box texts of the work-folder chooser, exactly as the user sees them.
namespace SettingsMessages {

using PlatformMessages::kErrorTitle;

// The chosen folder is in use, but the settings file could not be written; %1 is the reason.
inline const QString kNotRemembered
    = QStringLiteral("作業フォルダを記憶できませんでした。選んだフォルダはこのまま使えます。\n%1");
// Why nothing is remembered where the user has no home folder to keep the settings file in.
inline const QString kNoSettingsFolder
    = QStringLiteral("ホームフォルダが見つからないため、設定ファイルを置く場所がありません。");
// Why a folder with a line break in its path is not remembered: a line of the file cannot hold it.
inline const QString kLineBreakInFolder
    = QStringLiteral("フォルダ名に改行が含まれているため、設定ファイルに書けません。");
// The chosen folder's name is not text in the system's file-name encoding, so it cannot be
// named again; %1 is the folder, characters that do not show written as \uXXXX.
inline const QString kFolderUnusable
    = QStringLiteral("このフォルダは作業フォルダに使えません（名前にこのシステムで文字として扱えな"
                     "い部分があります）。作業フォルダは変わっていません。\n%1");

} // namespace SettingsMessages
