// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// What the window tells the quiz: one call for each event, all on the GUI
// thread, one at a time.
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
