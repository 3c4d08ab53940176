#pragma once

#include "tests/support/RecordingView.h"

#include <QString>
#include <QStringList>

// The texts the user sees, spelled out here on their own so that a test catches any change to
// them: first as the window shows them, then as RecordingView records them.
namespace ExpectedOutputs {

inline const QString kReadyText = QStringLiteral("READY");
inline const QString kAddTextEmptyText = QStringLiteral("指定名付加が空");
inline const QString kReplaceTextEmptyText = QStringLiteral("指定名変換が空");
inline const QString kCountInvalidText = QStringLiteral("入力値が不正");
inline const QString kShortOfMemoryEndText
    = QStringLiteral("Kestrin はメモリが足りなくなったため終了します。\n");
inline const QString kErrorTitle = QStringLiteral("ERROR");
inline const QString kTrappedText = QStringLiteral(
    "エラー発生(変更によって同名のファイルができた？)。名前を変更したファイルを戻します。");
inline const QString kEmptyNameText = QStringLiteral(
    "エラー発生（ファイル名が空になるものがあります）。名前を変更したファイルを戻します。");

inline const QString kReady = RecordingView::status(kReadyText);
inline const QString kAddTextEmpty = RecordingView::status(kAddTextEmptyText);
inline const QString kReplaceTextEmpty = RecordingView::status(kReplaceTextEmptyText);
inline const QString kCountInvalid = RecordingView::status(kCountInvalidText);
inline const QString kUndoOn = RecordingView::undo(true);
inline const QString kUndoOff = RecordingView::undo(false);
inline const QString kFinished
    = RecordingView::box(QStringLiteral("終了"), QStringLiteral("終了しました。"));
inline const QString kNoFiles
    = RecordingView::box(QStringLiteral("エラー？"), QStringLiteral("ファイルがありません。"));
inline const QString kTrapped = RecordingView::box(kErrorTitle, kTrappedText);
inline const QString kEmptyName = RecordingView::box(kErrorTitle, kEmptyNameText);
// The start of the box for a work folder that cannot be read; the folder and reason follow.
inline const QString kFolderUnreadable = RecordingView::box(kErrorTitle,
    QStringLiteral("作業フォルダのファイルを読み込めませんでした。ファイル名は変更していません。"));
// Heads the list of files that could not be put back, one "current → original (reason)" a line.
inline const QString kNotPutBackHeader
    = QStringLiteral("次のファイルは元の名前に戻せませんでした（現在の名前 → 元の名前）。");
// The start of the box of an undo that left files behind; the list of those files follows.
inline const QString kUndoIncomplete = RecordingView::box(
    kErrorTitle, QStringLiteral("元に戻せなかったファイルがあります。\n\n") + kNotPutBackHeader);
// Why the undo left a file alone: another file has its name now, or nothing tells the two apart.
inline const QString kReplacedSinceRun
    = QStringLiteral("実行後に同じ名前の別のファイルに置き換えられています");
inline const QString kCannotTellSinceRun
    = QStringLiteral("このファイルシステムでは実行時のファイルと後から置かれたファイルを見分けられ"
                     "ないため、戻していません");
// The start of the box for a chosen folder that the settings file could not keep.
inline const QString kNotRemembered
    = RecordingView::box(kErrorTitle, QStringLiteral("作業フォルダを記憶できませんでした。"));
// Why a rename was refused: the new name is not a plain file name, or one the list would hide.
inline QString notAFileName(const QString &name)
{
    return QStringLiteral("ファイル名として使えない名前です: 「") + name + QStringLiteral("」");
}
inline QString hiddenName(const QString &name)
{
    return QStringLiteral("ファイル一覧に表示されない名前になります: 「") + name
        + QStringLiteral("」");
}
// The box text for a chosen folder whose name is not text here; shown is the folder as shown.
inline QString folderUnusable(const QString &shown)
{
    return QStringLiteral("このフォルダは作業フォルダに使えません（名前にこのシステムで文字として扱"
                          "えない部分があります）。作業フォルダは変わっていません。\n")
        + shown;
}
// What a completed run shows, in order.
inline const QStringList kCompleted { kReady, kUndoOn, kFinished };
// The box of a run taken back after the rename failedRename ("old → new") failed for reason.
inline QString trappedAt(const QString &failedRename, const QString &reason)
{
    return kTrapped
        + QStringLiteral("\n\n名前を変更できなかったファイル（元の名前 → 新しい名前）:\n")
        + failedRename + QStringLiteral("（") + reason + QStringLiteral("）");
}

} // namespace ExpectedOutputs
