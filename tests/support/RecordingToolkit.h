// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A stand-in for the window in tests: keeps the state the quiz sets, records
// every call in order, answers message boxes from a script, and delivers
// events only when a test fires them.
#pragma once

#include "Layout.h"
#include "Toolkit.h"

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class RecordingToolkit : public Toolkit
{
public:
    enum class Op {
        SetStarForeColour,
        SetStarVisible,
        SetLabel2Caption,
        GetLabel2Caption,
        GetText2Text,
        SetText1Text,
        SetText1BackColour,
        GetText1Left,
        SetText1Left,
        GetOption1Selected,
        GetOption2Selected,
        GetFormOuterWidth,
        SetTimer2Interval,
        ShowMessageBox,
        EndProgram,
    };

    struct Call {
        Op op;
        int index = -1;         // the star
        Colour colour{};        // colours
        bool flag = false;      // visibility
        double value = 0;       // lefts, intervals, answers
        std::string text = {};  // captions, texts, messages
        std::string title = {}; // message boxes
    };

    enum class Event {
        Load,
        Timer1,
        Timer2,
        Option1Click,
        Option2Click,
        Command1Click,
        Command2Click
    };

    RecordingToolkit();

    // Delivers the event the way the window would: nothing after the program
    // has ended, no Timer2 tick while its interval is 0. A click on a radio
    // button selects it first.
    void fire(Event event);

    // Recorded calls of one kind, in order.
    std::vector<Call> callsOf(Op op) const;
    int visibleStarCount() const;

    void setEvents(Events& events) override;
    void setStarForeColour(int index, Colour colour) override;
    void setStarVisible(int index, bool visible) override;
    void setLabel2Caption(const std::string& caption) override;
    std::string label2Caption() const override;
    std::string text2Text() const override;
    void setText1Text(const std::string& text) override;
    void setText1BackColour(Colour colour) override;
    float text1Left() const override;
    void setText1Left(float left) override;
    bool option1Selected() const override;
    bool option2Selected() const override;
    float formOuterWidth() const override;
    void setTimer2Interval(int ms) override;
    ButtonCode showMessageBox(const std::string& text, const std::string& title) override;
    void endProgram() override;

    // The window's state; tests may set what a user would.
    std::array<Colour, layout::starCount> starColour;
    std::array<bool, layout::starCount> starVisible;
    std::string label2;
    std::string text1;
    std::string text2;
    Colour text1Back{255, 255, 255};
    float text1LeftTwips;
    bool option1 = false;
    bool option2 = false;
    float outerWidth;
    int timer2Interval;
    bool ended = false;

    // Answers for the next message boxes, in order; OK once they run out.
    std::deque<ButtonCode> answers;
    // Runs while a box is open, before it is answered.
    std::function<void()> whileBoxOpen;

    // Every call, getters too. Mutable: getters are recorded as well.
    mutable std::vector<Call> calls;

private:
    Events* events = nullptr;
};
