// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "StarRing.h"

#include "QtColour.h"
#include "QtText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

QFont starFont(QChar glyph)
{
    const layout::StarFont& spec = layout::starFont;
    // Where the face is missing, fontconfig stands in its best face for the
    // texts' language: the one that already draws the controls' Chinese, so
    // the stars load no face of their own.
    QFont font;
    font.setFamily(qtText(spec.family));
    font.setPointSize(spec.pointSize);
    font.setWeight(QFont::Weight(spec.weight));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    // The face found draws the star itself; without merging, Qt does not
    // look up a chain of fallback faces for glyphs it would never draw from
    // them. A face without the glyph keeps the fallbacks.
    QFont alone = font;
    alone.setStyleStrategy(QFont::NoFontMerging);
    if (QFontMetrics(alone).inFont(glyph)) {
        return alone;
    }
    return font;
}

StarRing::StarRing(const QPaintDevice& surface)
    : glyph(qtText(layout::controls[layout::indexOf("Label1")].text)), face(starFont(glyph.front()))
{
    const QFontMetrics metrics(face, &surface);
    size = metrics.size(Qt::TextSingleLine, glyph);
    // A star is a line high, taller than its glyph, and the top row's lines
    // reach into the question's box: a star that lights up or goes out
    // repaints only its ink, not a strip of the box on every tick of the ring.
    inkBox =
        metrics.tightBoundingRect(glyph).translated(0, metrics.ascent()).adjusted(-1, -1, 1, 1) &
        QRect(QPoint(0, 0), size);
    for (Star& star : stars) {
        star.colour = qtColour(layout::starColour);
    }
}

QRect StarRing::rect(int index) const
{
    const layout::Spot& spot = layout::starRing.at(std::size_t(index));
    return QRect(QPoint(layout::pixels(spot.left), layout::pixels(spot.top)), size);
}

QRect StarRing::ink(int index) const
{
    return inkBox.translated(rect(index).topLeft());
}

bool StarRing::setColour(int index, const QColor& colour)
{
    Star& star = stars.at(std::size_t(index));
    const bool changed = star.colour != colour;
    star.colour = colour;
    return changed;
}

bool StarRing::setVisible(int index, bool visible)
{
    Star& star = stars.at(std::size_t(index));
    const bool changed = star.visible != visible;
    star.visible = visible;
    return changed;
}

// Each star in its colour, laid out as a label lays out its text.
void StarRing::paint(QPainter& painter, const QRegion& dirty) const
{
    painter.setFont(face);
    for (int index = 0; index < layout::starCount; ++index) {
        const Star& star = stars[std::size_t(index)];
        if (star.visible && dirty.intersects(ink(index))) {
            painter.setPen(star.colour);
            painter.drawText(rect(index), Qt::AlignLeft | Qt::AlignVCenter, glyph);
        }
    }
}
