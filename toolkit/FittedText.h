// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The layout fixes every control's rectangle, but not the desktop's font:
// at a larger size a text would overflow its control and be cut. A control's
// text is whole when all of its ink lies where the control's style draws
// it: within a label, a radio button or a push button's face; for a group
// box's title, above the controls in the group; and in a text box, within
// its frame, where what the program wrote shows without scrolling and any
// line the user types has room for its height (it scrolls, as typed).
#pragma once

class QWidget;

// Whether the text a label, push button, radio button, group box or text box
// shows now lies whole within it; any other widget, or no text, is whole.
bool textIsWhole(const QWidget& control);

// Gives the control the font of its container (the desktop's) where its
// text is whole in it; otherwise the same family at the largest size, in
// steps of half a point, at which the text is whole.
void fitText(QWidget& control);
