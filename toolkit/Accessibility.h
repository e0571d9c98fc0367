// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The window as a screen reader meets it, where Qt's own accessibility falls
// short: the window is a frame; its controls are read in the window's order,
// each label with the control it names (the stars, painted on the window,
// are no controls and are not read); an animal picked through its
// accessibility action brings the same box as a click; and a text box that
// takes the focus says so before anything of its caret and selection; and
// a text the window writes where the keyboard is, the user did not ask for,
// is said as it comes.
#pragma once

#include "Layout.h"

#include <vector>

struct QMetaObject;
class QString;
class QWidget;

namespace accessibility
{

// Lets Qt ask for the interfaces above, the window being of class `window`,
// and tells a focus before the caret and selection of the control that takes
// it; for the whole process, before the window is built (a screen reader may
// ask while it is being built).
void install(const QMetaObject& window);

struct Built {
    const layout::Control* spec;
    QWidget* widget;
};

// Ties each label to the control it names and sets the reading order of
// every container: the controls' tab order, each labelled control read right
// after its label. Controls not given here are not read.
void describe(const std::vector<Built>& controls);

// Says `text` to a screen reader as the window's own news: a notification
// from the window, in no place of it, showing nothing. For a text the
// window has just written into the control that has the keyboard focus: a
// screen reader reads out what comes into a text box there only when the
// user's last key could have brought it (Tab, Return, typing, a Ctrl
// command), and the window's own writing has no key.
void announce(QWidget* window, const QString& text);

} // namespace accessibility
