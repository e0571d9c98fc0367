// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Plays steps into a quiz on the recording stand-in and checks, after every
// event, what must hold whatever the user does:
//  - after a Timer1 tick exactly ten stars are visible, all of one colour;
//  - the star step stays in 1-30 once the ring has ticked, the loop index at
//    most 30, the background's red in 0-254, Text1 within the window;
//  - after each Timer2 tick of a running clock Label2 shows x, and the
//    referee's box comes exactly when the count reads 20;
//  - every box answer lands in x;
//  - a stopped clock never moves again;
//  - the exit's box ends the program.
// That nothing reaches the quiz once the program has ended is the window's
// to see to (test_window_buttons checks it); the stand-in, like the window,
// delivers nothing after the end.
#pragma once

#include "Form1.h"
#include "RecordingToolkit.h"
#include "Step.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class StepGenerator;

class SequenceChecker
{
public:
    // A further check of a test's own; returns what is wrong, or nothing.
    using ExtraCheck = std::function<std::string(const RecordingToolkit&, const Form1&)>;

    // With a generator, the ticks during open boxes come from it and are
    // written into the steps; without one, steps replay as they are.
    explicit SequenceChecker(StepGenerator* generator = nullptr, ExtraCheck extra = {});

    // Delivers a step and all ticks beneath it; false from the first broken
    // rule on.
    bool deliver(Step& step);
    bool replay(std::vector<Step>& steps);

    // How often the session reached the situations worth reaching.
    struct Tally {
        long long programs = 0;
        long long boxes = 0;
        long long refereeBoxes = 0;
        long long nestedBoxes = 0;
        long long ticksUnderBoxes = 0;
        long long stoppedClocks = 0;
        long long exits = 0;
    };

    const std::string& failure() const { return failed; }
    const Tally& tally() const { return counted; }
    // Events delivered so far, nested ticks included.
    long long events() const { return count; }

private:
    // What the quiz shows and holds between events.
    struct State {
        std::int32_t x;
        std::int32_t y;
        std::int16_t n;
        std::int16_t i;
        std::string label2;
        std::string text1;
        Colour text1Back;
        float text1Left;
        int timer2Interval;
        bool option1;
        bool option2;
        bool ended;
        std::array<bool, 30> starVisible;
        friend bool operator==(const State&, const State&) = default;
    };
    struct Box {
        std::string text;
        std::string title;
        ButtonCode answer;
        std::int32_t x;
        std::string label2;
    };

    State state() const;
    void newProgram();
    void deliverAt(Step& step, int depth);
    void boxOpen();
    void check(const Step& step, const State& before, const std::vector<Box>& boxes);
    void fail(const Step& step, const std::string& what);

    StepGenerator* generator;
    ExtraCheck extra;
    std::unique_ptr<RecordingToolkit> view;
    std::unique_ptr<Form1> form;
    std::vector<Step*> active;
    std::vector<std::vector<Box>> opened; // boxes opened by the step at each depth
    std::optional<State> frozen;          // as the clock stopped
    bool ringTicked = false;
    std::string failed;
    long long count = 0;
    Tally counted;
};
