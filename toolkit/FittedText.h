// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The layout fixes every control's rectangle, but not the desktop's font:
// at a larger size a text would overflow its control and be cut. Where a
// text lies is found as Qt draws it: the control's style draws it, in a
// picture, with the faces that Qt really takes for it. A Latin desktop font
// (DejaVu Sans, Cantarell) draws the Chinese characters from a fallback
// face, whose line is taller than the desktop face's, so that the baseline
// lies lower than that face's own metrics say; no metric of the font alone
// tells where the ink falls. A text's ink is the pixels it covers at least
// half, drawn in its colours, as on the screen: a glyph's faint edge is no
// part of it.
//
// A control's text is whole when its ink keeps off the edges of the place
// its style draws it in: a label's or a radio button's rectangle (a text
// aligned to the left may start on its edge), a push button's face within
// the margins its style gives it, a group box's top above the controls in
// the group, a pixel clear of them; and in a text box, within its frame,
// where what the program wrote shows without scrolling and any line the
// user types has room for its height (it scrolls, as typed). Nor does it lie
// under a control drawn over it.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// What else a control's text must fit besides its control.
struct FitFor {
    // The controls drawn over it, as laid out, in its coordinates.
    QList<QRect> covered;
    // Fitted for this text in place of its own: the widest it will show.
    QString text;
};

// A control and what else its text fits.
struct Fitted {
    QWidget* control;
    FitFor also;
};

// Gives the control the font of its container (the desktop's) where its
// text is whole in it (a label, push button, radio button, group box or text
// box: any other control is whole); otherwise the same family at the
// largest size, in steps of half a point, at which the text is whole.
void fitText(QWidget& control, const FitFor& also = {});

// Fits each control in the order given, a container before the controls in
// it, which take its font. The radio buttons of one container then take the
// smallest of their sizes, the largest at which all of them are whole, so
// that they look alike.
void fitTexts(const QList<Fitted>& controls);
