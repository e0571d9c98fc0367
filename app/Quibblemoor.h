// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The running program: its window and the quiz that drives it.
#pragma once

#include "Form1.h"
#include "QtToolkit.h"

class Quibblemoor
{
public:
    // Builds the window from the layout, runs Load and shows the window.
    // When the window has finished, the event loops end, with 0.
    Quibblemoor();
    // The quiz goes first, the window after it: from then on the window
    // tells it nothing (its controls may still change as they go).
    ~Quibblemoor();
    Quibblemoor(const Quibblemoor&) = delete;
    Quibblemoor& operator=(const Quibblemoor&) = delete;

    QtToolkit& window() { return view; }
    Form1& form() { return quiz; }

private:
    QtToolkit view;
    Form1 quiz;
};
