#pragma once

#include <QString>

// Texts the program itself shows outside its window.
namespace AppMessages {

// On standard error when there is no graphical desktop to show the window on.
inline const QString kNeedsDesktop = QStringLiteral(
    "Kestrin "
    "はグラフィカルなデスクトップで動くプログラムですが、画面に接続できなかったため終了します。");

// On standard error when the system gives the program no thread to paint its window with.
inline const QString kNoPaintThread
    = QStringLiteral("Kestrin は画面を描くためのスレッドを作れなかったため終了します。");

// On standard error when the system gives the program no thread that its window needs to show.
inline const QString kNoWindowThread
    = QStringLiteral("Kestrin はウィンドウを表示するためのスレッドを作れなかったため終了します。");

// On standard error when the system lets the program hold too few files open to start.
inline const QString kTooFewDescriptors
    = QStringLiteral("Kestrin は同時に開けるファイルの数の上限が小さすぎるため終了します。");

// On standard error when the limit on the program's address space leaves too little to start.
inline const QString kTooLittleAddressSpace
    = QStringLiteral("Kestrin は使えるメモリの上限が小さすぎるため終了します。");

} // namespace AppMessages
