#pragma once

#include "app/layout/TwipsScale.h"

#include <QFont>
#include <QList>
#include <QString>

class QStyle;

// The window's captions that stand closest to what is beside them, and the scale at which each
// keeps clear of it, with the style's own indicators: an option's caption ends kClearance pixels
// before the next option's indicator and within its own button, and a check box's caption,
// broken onto lines as the box breaks it, keeps kClearance pixels between its lines.
class CrowdedCaptions {
public:
    static constexpr int kClearance = 2;

    struct Placed {
        QString caption;
        TwipsRect place;
    };

    // ratio is the screen's device pixel ratio, which sets the glyphs' pixel rows.
    CrowdedCaptions(const QStyle &style, const QFont &font, qreal ratio);

    // The option buttons of one row in one frame, from left to right.
    void addOptionRow(const QList<Placed> &options) { m_optionRows.append(options); }
    void addCheckBox(const Placed &box) { m_checkBoxes.append(box); }

    // The smallest scale, from least up, at which every caption has its room.
    TwipsScale roomyScale(const TwipsScale &least) const;

private:
    bool haveRoom(const TwipsScale &scale) const;
    bool optionsHaveRoom(const TwipsScale &scale, const QList<Placed> &row) const;
    bool checkBoxHasRoom(const TwipsScale &scale, const Placed &box) const;

    const QStyle &m_style;
    QFont m_font;
    qreal m_ratio;
    QList<QList<Placed>> m_optionRows;
    QList<Placed> m_checkBoxes;
};
