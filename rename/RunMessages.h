#pragma once

#include "platform/PlatformMessages.h"

#include <QString>

// The texts of the runs and the undo that reach the user, exactly as the user sees them: status
// texts, message-box texts and the reasons that the text helpers give.
namespace RunMessages {

using PlatformMessages::kErrorTitle;
using PlatformMessages::kUnshownFiles;

inline const QString kReady = QStringLiteral("READY");
inline const QString kAddTextEmpty = QStringLiteral("指定名付加が空");
inline const QString kReplaceTextEmpty = QStringLiteral("指定名変換が空");
inline const QString kCountInvalid = QStringLiteral("入力値が不正");

inline const QString kNoFiles = QStringLiteral("ファイルがありません。");
inline const QString kNoFilesTitle = QStringLiteral("エラー？");
inline const QString kFinished = QStringLiteral("終了しました。");
inline const QString kFinishedTitle = QStringLiteral("終了");
inline const QString kRenameFailed = QStringLiteral(
    "エラー発生(変更によって同名のファイルができた？)。名前を変更したファイルを戻します。");
inline const QString kEmptyName = QStringLiteral(
    "エラー発生（ファイル名が空になるものがあります）。名前を変更したファイルを戻します。");

// Why a run renamed nothing: a new name longer than the work folder's file system holds; %1 is
// its limit (in bytes of the name's UTF-8, or in UTF-16 units where the file system counts those).
inline const QString kNameTooLong = QStringLiteral(
    "ファイルシステムの上限（%1）より長い名前になるため、どのファイルの名前も変更していません");
// Why a run renamed nothing: a new name holds a character that the work folder's file system
// cannot hold.
inline const QString kNameNotHeld
    = QStringLiteral("このファイルシステムでは使えない文字を含む名前"
                     "になるため、どのファイルの名前も変更していません");
// Follows the box's text after a run, a take-back or an undo whose renames were made but could not
// be synced to disk, so that a loss of power might undo some of them; %1 is the system's reason.
inline const QString kNotOnDisk = QStringLiteral(
    "名前の変更がディスクに書き込まれたことを確認できませんでした。電源が切れると一部の変更が失"
    "われることがあります（%1）");
// Follows kRenameFailed when the memory ran short during the run, or is the undo's reason.
inline const QString kOutOfMemory = QStringLiteral("メモリが足りません");
// The work folder could not be read at the click; %1 is the folder, %2 the system's reason.
inline const QString kFolderUnreadable = QStringLiteral(
    "作業フォルダのファイルを読み込めませんでした。ファイル名は変更していません。\n%1\n%2");
// Follows kRenameFailed: the file whose rename failed; %1 its name, %2 the new name, %3 the
// system's reason.
inline const QString kRenameFailedFile
    = QStringLiteral("名前を変更できなかったファイル（元の名前 → 新しい名前）:\n%1 → %2（%3）");
// Heads the list of files that could not be put back, one "current → original (reason)" a line.
inline const QString kNotPutBackHeader
    = QStringLiteral("次のファイルは元の名前に戻せませんでした（現在の名前 → 元の名前）。");
// Ends a box's list of files after its first ones; %1 is how many more the detailed text holds.
inline const QString kMoreFiles
    = QStringLiteral("ほか %1 件（すべてのファイルは詳細に表示されます）");
// The undo could not take back every file of the run; the list of kNotPutBackHeader follows.
inline const QString kUndoIncomplete = QStringLiteral("元に戻せなかったファイルがあります。");
// The undo renamed nothing: the work folder could not be opened (%1 the folder, %2 the system's
// reason), or its path now names another folder than the run's (%1 the folder).
inline const QString kUndoFolderUnreadable
    = QStringLiteral("作業フォルダを開けないため、何も元に戻していません。\n%1\n%2");
inline const QString kUndoOtherFolder
    = QStringLiteral("作業フォルダが実行したときのフォルダではなくなっているため（移動または置き換"
                     "え）、何も元に戻していません。\n%1");
// Why the undo left a file alone: no file, or another file, now has the name the run gave.
inline const QString kMissingSinceRun
    = QStringLiteral("実行後にファイルが見つからなくなっています");
// The file system gives nothing that tells the file the run renamed from a newcomer of its name.
inline const QString kCannotTellSinceRun
    = QStringLiteral("このファイルシステムでは実行時のファイルと後から置かれたファイルを見分けられ"
                     "ないため、戻していません");
// The system time was set back since the run, so a newcomer's birth time may be one that the
// run's file could have.
inline const QString kClockSetBackSinceRun
    = QStringLiteral("実行後にシステムの時計が戻されたため、実行時のファイルと後から置かれたファイ"
                     "ルを見分けられず、戻していません");
inline const QString kReplacedSinceRun
    = QStringLiteral("実行後に同じ名前の別のファイルに置き換えられています");

// Why a text helper refused its input; %1 is the length or the text.
inline const QString kNegativeLength = QStringLiteral("文字数が負の値です (%1)");
inline const QString kNotANumber = QStringLiteral("数値ではありません (%1)");
inline const QString kNumberOutOfRange
    = QStringLiteral("数値が32ビット整数の範囲を超えています (%1)");

} // namespace RunMessages
