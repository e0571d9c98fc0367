// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A loaded quiz on the recording stand-in, whose clock a test ticks by hand.
#pragma once

#include "Form1.h"
#include "RecordingToolkit.h"

struct LoadedQuiz {
    RecordingToolkit view;
    Form1 form{view};

    LoadedQuiz() { view.fire(RecordingToolkit::Event::Load); }

    void tick(int times = 1)
    {
        for (int k = 0; k < times; ++k) {
            view.fire(RecordingToolkit::Event::Timer2);
        }
    }

    std::vector<RecordingToolkit::Call> boxes() const
    {
        return view.callsOf(RecordingToolkit::Op::ShowMessageBox);
    }
};
