// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The ways a person answers one of the program's boxes, as every layer names
// them: the shared cases (Cases.h), the box answerer of the widget tests
// (BoxAnswerer.h) and the harness's answer through X (harness::answerBox).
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

inline const char* nameOf(Answer answer)
{
    switch (answer) {
    case Answer::OK:
        return "确定";
    case Answer::Cancel:
        return "取消";
    case Answer::Enter:
        return "Return";
    case Answer::Escape:
        return "Escape";
    case Answer::CloseButton:
        return "the close button";
    case Answer::PressOK:
        return "确定's action";
    case Answer::PressCancel:
        return "取消's action";
    }
    return "";
}

} // namespace cases
