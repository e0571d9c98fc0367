// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Random sessions from a seed: the two timers tick in time order at their
// intervals, and between ticks, in busy spells, the user picks an animal,
// presses Command1 with something in Text2 (rarely the stop code) or, rarely,
// exits. Idle spells last long enough for the count to reach 20.
// Boxes get OK or Cancel; some stay open a while, with ticks arriving.
// The same seed gives the same session on every machine.
#pragma once

#include "Step.h"

#include <cstdint>
#include <vector>

class StepGenerator
{
public:
    explicit StepGenerator(std::uint64_t seed) : state(seed) {}

    // The next step of the session.
    Step next();
    // The ticks that arrive while a box opened at this depth stays open;
    // mostly none.
    std::vector<Step> whileBoxOpen(int depth);

private:
    std::uint64_t bits();
    int below(int bound);
    ButtonCode answer();
    Step tick();
    Step userAction();
    std::string typedText();

    std::uint64_t state;
    long long now = 0;
    long long nextTimer1 = 0;
    long long nextTimer2 = 0;
    bool loaded = false;
    bool userBusy = false; // the user clicks in spells, with long idle ones between
    bool exited = false;   // the next program starts with the next step
};
