// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Step.h"

#include <cstdio>

namespace
{

const char* eventName(RecordingToolkit::Event event)
{
    using Event = RecordingToolkit::Event;
    switch (event) {
    case Event::Load:
        return "Load (new program)";
    case Event::Timer1:
        return "Timer1";
    case Event::Timer2:
        return "Timer2";
    case Event::Option1Click:
        return "click Option1";
    case Event::Option2Click:
        return "click Option2";
    case Event::Command1Click:
        return "click Command1";
    case Event::Command2Click:
        return "click Command2";
    }
    // This is reached only for a value outside the listed events.
    return "?";
}

// Printable ASCII as it is; every other byte as \xNN.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Quote and backslash are escaped as bytes, so the printed text stays unambiguous: a lone
        // quote prints as \x22.
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            out += c;
        } else {
            // "\xNN" takes four characters plus the terminator, so eight bytes is enough.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

} // namespace

std::string describe(const Step& step)
{
    using Event = RecordingToolkit::Event;
    std::string line = eventName(step.event);
    if (step.event == Event::Command1Click) {
        line += " with Text2 " + quoted(step.text2);
    }
    // Load and Timer1 never carry an answer in the line; every other event shows OK or Cancel.
    if (step.event != Event::Load && step.event != Event::Timer1) {
        line += step.answer == OK ? ", a box gets OK" : ", a box gets Cancel";
    }
    return line;
}

std::string describe(const std::vector<Step>& steps, int indent)
{
    std::string out;
    for (const Step& step : steps) {
        out += std::string(std::size_t(indent), ' ') + describe(step) + "\n";
        if (!step.whileOpen.empty()) {
            // Nested ticks print four spaces deeper than their step, under a note two spaces
            // deeper: a step at indent 0 has its note at 2 and its ticks at 4.
            out += std::string(std::size_t(indent) + 2, ' ') + "while its box is open:\n";
            out += describe(step.whileOpen, indent + 4);
        }
    }
    return out;
}

long long countSteps(const std::vector<Step>& steps)
{
    long long count = 0;
    for (const Step& step : steps) {
        // Each step counts itself and everything beneath it: a step with two ticks under its box
        // adds 3.
        count += 1 + countSteps(step.whileOpen);
    }
    return count;
}

long long countSteps(const std::vector<Step>& steps, RecordingToolkit::Event event)
{
    long long count = 0;
    for (const Step& step : steps) {
        // Only steps of the given event count, at any depth, including ticks nested under boxes.
        count += (step.event == event ? 1 : 0) + countSteps(step.whileOpen, event);
    }
    return count;
}
