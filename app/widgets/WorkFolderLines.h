#pragma once

#include <QStringList>

class QFontMetricsF;

// The work folder as its label shows it on at most two lines of the given width: the whole path
// when it fits, broken after a separator; otherwise its beginning on the first line and "…" with
// its end on the second, so that both the root and the folder to be renamed show.
QStringList workFolderLines(const QString &path, const QFontMetricsF &metrics, qreal width);
