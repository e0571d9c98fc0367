// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The ring of stars, which are no controls: one glyph, font and size for
// all, a place, a colour and a visibility each. The window paints them on
// its own surface, beneath its controls, and repaints a star's ink when it
// changes.
#pragma once

#include "Layout.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

class QPaintDevice;
class QPainter;
class QRegion;

// The font every star is drawn in: 宋体 where the machine has it, otherwise
// the face that draws the window's Chinese texts. The glyph is the star's.
QFont starFont(QChar glyph);

class StarRing
{
public:
    // The ring of the layout's star array, each star showing in its colour,
    // measured for the surface it is painted on.
    explicit StarRing(const QPaintDevice& surface);

    const QFont& font() const { return face; }
    // Where star `index` stands: its glyph's line, as a label that fits its
    // text would lay it out.
    QRect rect(int index) const;
    // Where star `index` puts ink, with a pixel to spare: what a change of it
    // repaints.
    QRect ink(int index) const;
    QColor colour(int index) const { return stars.at(std::size_t(index)).colour; }
    bool visible(int index) const { return stars.at(std::size_t(index)).visible; }

    // Whether the star changed, and its ink needs painting again.
    bool setColour(int index, const QColor& colour);
    bool setVisible(int index, bool visible);

    // Every star that shows and whose ink lies in `dirty`.
    void paint(QPainter& painter, const QRegion& dirty) const;

private:
    struct Star {
        QColor colour;
        bool visible = true;
    };

    QString glyph;
    QFont face;
    QSize size;
    QRect inkBox; // within a star's rectangle
    std::array<Star, layout::starCount> stars{};
};
