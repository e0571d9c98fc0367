// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "StepGenerator.h"

#include "StopCode.h"

#include <algorithm>
#include <string>

using Event = RecordingToolkit::Event;

namespace
{

constexpr long long timer1Ms = 400;
constexpr long long timer2Ms = 1000;

} // namespace

// splitmix64: small, fast, and defined here, so sessions do not depend on the
// standard library's distributions.
std::uint64_t StepGenerator::bits()
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

int StepGenerator::below(int bound)
{
    return int(bits() % std::uint64_t(bound));
}

ButtonCode StepGenerator::answer()
{
    return below(4) == 0 ? Cancel : OK;
}

Step StepGenerator::next()
{
    if (!loaded || exited) {
        loaded = true;
        exited = false;
        now = 0;
        nextTimer1 = timer1Ms;
        nextTimer2 = timer2Ms;
        return {Event::Load};
    }
    if (userBusy && below(10) < 3) {
        Step step = userAction();
        exited = step.event == Event::Command2Click;
        return step;
    }
    return tick();
}

std::vector<Step> StepGenerator::whileBoxOpen(int depth)
{
    std::vector<Step> ticks;
    if (depth > 3 || below(20) != 0) {
        return ticks;
    }
    const long long closesAt = now + below(25'000);
    while (std::min(nextTimer1, nextTimer2) <= closesAt) {
        ticks.push_back(tick());
    }
    now = closesAt;
    return ticks;
}

// The timer due first; Timer2 first when both are due.
Step StepGenerator::tick()
{
    userBusy = userBusy ? below(20) != 0 : below(60) == 0;
    if (nextTimer2 <= nextTimer1) {
        now = nextTimer2;
        nextTimer2 += timer2Ms;
        return {Event::Timer2, answer()};
    }
    now = nextTimer1;
    nextTimer1 += timer1Ms;
    return {Event::Timer1};
}

Step StepGenerator::userAction()
{
    const int pick = below(500);
    if (pick == 0) {
        return {Event::Command2Click, answer()};
    }
    if (pick < 175) {
        return {Event::Option1Click, answer()};
    }
    if (pick < 350) {
        return {Event::Option2Click, answer()};
    }
    return {Event::Command1Click, answer(), typedText()};
}

// Mostly near misses of the stop code and junk; the code itself about once in
// three hundred presses.
std::string StepGenerator::typedText()
{
    const std::string code(stopCode);
    switch (below(10)) {
    case 0:
        return below(30) == 0 ? code : "";
    case 1:
        return " " + code;
    case 2:
        return code + " ";
    case 3:
        return code.substr(0, code.size() - 1);
    case 4: {
        std::string changed = code;
        if (!changed.empty()) {
            char& c = changed[std::size_t(below(int(changed.size())))];
            c = char(c ^ 0x20); // flips the case of a letter
        }
        return changed;
    }
    case 5:
        return code + std::string(1, '\0');
    case 6:
        return "猪和驴赛跑" + code;
    default: {
        std::string junk(std::size_t(below(24)), ' ');
        for (char& c : junk) {
            c = char(below(256)); // any byte, UTF-8 or not
        }
        return junk;
    }
    }
}
