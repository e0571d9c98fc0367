// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "StarFont.h"

#include "Layout.h"
#include "QtText.h"

#include <QFontMetrics>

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
