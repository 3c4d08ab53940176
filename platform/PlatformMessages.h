#pragma once

#include <QString>

// The texts of the platform layer that reach the user, most as the reason of an OperationError.
namespace PlatformMessages {

// The title of every error box, whichever layer shows it.
inline const QString kErrorTitle = QStringLiteral("ERROR");
inline const QString kNoWorkFolder = QStringLiteral("作業フォルダが指定されていません");
// %1 is the name that a rename refused.
inline const QString kNotAFileName = QStringLiteral("ファイル名として使えない名前です: 「%1」");
// %1 is a name that the file list would not show (a hidden file's).
inline const QString kHiddenName
    = QStringLiteral("ファイル一覧に表示されない名前になります: 「%1」");
// %1 is the file that the text could not be written to.
inline const QString kNotEncodable
    = QStringLiteral("%1: システムの文字コードで表せない文字があります");
// %1 is the file whose bytes are not text in the system's encoding.
inline const QString kNotDecodable
    = QStringLiteral("%1: システムの文字コードで読めない部分があります");
// Why a small file that must be read whole was not read.
inline const QString kNotARegularFile = QStringLiteral("通常のファイルではありません");
inline const QString kFileTooLarge = QStringLiteral("ファイルが大きすぎます");

// Follows "終了しました。" when the list left out plain files for their names, which this
// system's renames cannot take; %1 is how many.
#ifdef Q_OS_WIN
inline const QString kUnshownFiles
    = QStringLiteral("Windows のファイル名に使えない名前（CON などの予約名、末尾が「.」か空白の名前"
                     "など）のファイルが %1 件あり、名前を変更していません。");
#else
inline const QString kUnshownFiles = QStringLiteral(
    "名前がファイル名の文字コードで読めないファイルが %1 件あり、名前を変更していません。");
#endif

} // namespace PlatformMessages
