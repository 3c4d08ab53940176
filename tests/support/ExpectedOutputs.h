#pragma once

#include <QString>

// The message boxes of the runs as RecordingRunView records them, spelled out here on their own
// so that a test catches any change to the texts the user sees.
namespace ExpectedOutputs {

inline const QString kFinished = QStringLiteral("box: 終了: 終了しました。");
inline const QString kTrapped = QStringLiteral(
    "box: ERROR: "
    "エラー発生(変更によって同名のファイルができた？)。名前を変更したファイルを戻します。");
inline const QString kEmptyName = QStringLiteral(
    "box: ERROR: "
    "エラー発生（ファイル名が空になるものがあります）。名前を変更したファイルを戻します。");

} // namespace ExpectedOutputs
