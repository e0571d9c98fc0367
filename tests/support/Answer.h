// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The ways a person answers one of the program's boxes, as the shared cases
// (Cases.h) and the box answerer (BoxAnswerer.h) name them.
#pragma once

#include "Toolkit.h"

namespace cases
{

// A way a person answers one of the program's boxes.
enum class Answer {
    OK,          // a click on 确定
    Cancel,      // a click on 取消
    Enter,       // the Return key
    Escape,      // the Escape key
    CloseButton, // the window system's close, as the box's title bar sends it
    PressOK,     // 确定's accessibility action, as a screen reader presses it
    PressCancel, // 取消's, the same
};

// What each way answers.
inline ButtonCode codeOf(Answer answer)
{
    return answer == Answer::OK || answer == Answer::Enter || answer == Answer::PressOK ? OK
                                                                                        : Cancel;
}

} // namespace cases
