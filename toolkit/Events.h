// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// What the window tells the quiz: one call for each event, all on the GUI
// thread. A call may begin before another has returned. A box asks its
// question in an event loop of its own, and while it waits the user's input to
// the window waits too, but the timers tick on beneath it: Timer1_Timer and
// Timer2_Timer run while, say, Option1_Click waits for its answer, and
// Timer2_Timer may open a box of its own over the first one (and itself run
// again beneath that). What a handler stored before its box may have changed
// by the time the box returns. Once the window has finished, no call comes.
#pragma once

class Events
{
public:
    virtual ~Events() = default;

    virtual void Form_Load() = 0;
    virtual void Timer1_Timer() = 0;
    virtual void Timer2_Timer() = 0;
    virtual void Option1_Click() = 0;
    virtual void Option2_Click() = 0;
    virtual void Command1_Click() = 0;
    virtual void Command2_Click() = 0;
};
