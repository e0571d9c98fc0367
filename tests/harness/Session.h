// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built program on a private display, its main window up: what the
// end-to-end tests, the soak and the memory check share. Boxes are the
// program's other windows (its message boxes, and a context menu now and
// then); every window is found by the program's process, so windows that an
// earlier program left on a shared display pass for none of its own.
#pragma once

#include "Answer.h"
#include "Controls.h"
#include "QuizProcess.h"
#include "VirtualDisplay.h"
#include "XConnection.h"
#include "Xdotool.h"

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace harness
{

// Answers a box of the program through X: Enter and Escape are keys, which
// go where the focus is, so they wait for the box to have it and fail when
// it does not come in the time; the close button always reaches the box.
// The other ways (clicks, accessibility actions) have no driver here.
bool answerBox(const XConnection& x, const Xdotool& input, WindowId box, cases::Answer how,
               int focusMs);

class Session
{
public:
    // On a display of its own. windowMs: how long the program may take to
    // show its window.
    Session(const VirtualDisplay::Options& displayOptions,
            const QuizProcess::Options& programOptions, int windowMs);
    // On the caller's display, which outlives the session: cases that run
    // one program after another save a server each.
    Session(const QString& display, const QuizProcess::Options& programOptions, int windowMs);

    // Empty when the window is up; else what went wrong.
    QString error() const { return failure; }
    QString displayName() const { return name; }

    QuizProcess& program() { return *quiz; }
    const XConnection& x() const { return connection; }
    const Xdotool& input() const { return xdotool; }
    WindowId mainWindow() const { return window; }
    // Where the window's inside is on the screen now: a window manager may
    // place the window after it has mapped, and move it later.
    QRect client() const;

    // The program's windows other than the main one, the front one last.
    std::vector<WindowId> boxes() const;
    WindowId frontBox() const;
    // Waits for a box to come up; 0 when none came in the time.
    WindowId waitForBox(int ms) const;
    // The same for a box with this title.
    WindowId waitForBox(const QString& title, int ms) const;
    bool waitUntilGone(WindowId box, int ms) const;
    // Whether the main window is still mapped.
    bool showsMainWindow() const;

    // A left click in the middle of a control.
    bool press(ControlName control) const;
    // answerBox on this session's display.
    bool answer(WindowId box, cases::Answer how, int focusMs) const
    {
        return answerBox(connection, xdotool, box, how, focusMs);
    }

    // Returns once the program has handled all input sent so far: Qt answers
    // a _NET_WM_PING as it reads it, possibly before the input read with it
    // has reached the widgets, but a second ping comes only after that round.
    // What is looked at next is the program's answer to the input, not a
    // guess at how long it takes to give it.
    bool settle(int ms) const;

    // What the screen shows of the window's inside, and of one control.
    QImage grabClient() const;
    QImage grabControl(ControlName control) const;

    // The program's resident memory from /proc; empty once it has gone.
    std::optional<long> residentKiB() const;

private:
    void start(const QuizProcess::Options& programOptions, int windowMs);

    std::optional<VirtualDisplay> ownDisplay;
    QString name;
    XConnection connection;
    Xdotool xdotool;
    std::optional<QuizProcess> quiz;
    WindowId window = 0;
    QString failure;
};

} // namespace harness
