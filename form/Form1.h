// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The quiz: the window's state and its event handlers. It reaches the screen
// only through the Toolkit it is given.
#pragma once

#include "Events.h"

#include <cstdint>

class Toolkit;

class Form1 : public Events
{
public:
    explicit Form1(Toolkit& view);

    void Form_Load() override;
    void Timer1_Timer() override;
    void Timer2_Timer() override;
    void Option1_Click() override;
    void Option2_Click() override;
    void Command1_Click() override;
    void Command2_Click() override;

    // The seconds shown in Label2; also takes every message-box answer.
    std::int32_t x = 0;
    // The red channel of Text1's background.
    std::int32_t y = 0;

    std::int16_t starStep() const { return n; }
    std::int16_t loopIndex() const { return i; }

private:
    Toolkit& view;
    std::int16_t n = 0; // star step, 1-30 once the ring has ticked
    std::int16_t i = 0; // loop index shared by Form_Load and Timer1_Timer
};
