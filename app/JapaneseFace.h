#pragma once

#include <QFont>

// font with the kanji in their Japanese forms. The system picks a face for kanji by its locale,
// and under a Chinese one a Chinese face, whose forms differ (直, 骨): where font's own face is
// not a Japanese one, the first installed of the Japanese desktops' usual interface faces draws
// them instead, in front of a face that has kanji of its own and behind one that has none, which
// keeps its Latin letters. Without a Japanese face installed, font stays as it is.
QFont withJapaneseFace(const QFont &font);
