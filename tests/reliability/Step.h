// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// One step of a random session: an event as the window would deliver it,
// with what the user does around it.
#pragma once

#include "RecordingToolkit.h"

#include <string>
#include <vector>

struct Step {
    // Load starts a new program: a fresh window and quiz, then Load.
    RecordingToolkit::Event event;
    // The answer to the box this step opens, if it opens one.
    ButtonCode answer = OK;
    // Typed into Text2 before a click on Command1.
    std::string text2 = {};
    // Ticks delivered while this step's box stays open, in time order.
    std::vector<Step> whileOpen = {};
};

// One line per step, nested ticks indented beneath their box.
std::string describe(const std::vector<Step>& steps, int indent = 0);
std::string describe(const Step& step);

// Steps in the list and beneath it, of one kind or of all.
long long countSteps(const std::vector<Step>& steps);
long long countSteps(const std::vector<Step>& steps, RecordingToolkit::Event event);
