#pragma once

#include <QString>

// Texts the program itself shows outside its window.
namespace AppMessages {

// On standard error when there is no graphical desktop to show the window on.
inline const QString kNeedsDesktop = QStringLiteral(
    "Kestrin "
    "はグラフィカルなデスクトップで動くプログラムですが、画面に接続できなかったため終了します。");

} // namespace AppMessages
