// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "StarFont.h"

#include "Layout.h"
#include "QtText.h"

#include <QFontMetrics>
#include <QStringList>

QFont starFont(QChar glyph)
{
    const layout::StarFont& spec = layout::starFont;
    QFont font;
    font.setFamilies({qtText(spec.family), QStringLiteral("SimSun"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")});
    font.setStyleHint(QFont::Serif);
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
