// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The program's whole start-up, from the command line to the event loop, as
// main() runs it. The benchmark runs this same start-up and only watches it,
// so that whatever the start-up costs shows in its figures.
#pragma once

#include <functional>

class Quibblemoor;

// What a caller may add to the start-up without changing any step of it.
struct StartupHooks {
    // Called once the application is constructed, before every other step:
    // an event filter installed here sees the window built, shown and
    // painted.
    std::function<void()> applicationReady;
    // Runs the event loop once the window is shown, instead of
    // QApplication::exec(), and returns the exit status.
    std::function<int(Quibblemoor&)> eventLoop;
};

// Answers the command line (--help, --version, or a refusal), opens the
// display or ends the program with status 1 and one sentence, gives the
// program its name and icon on the desktop, hints at a missing Chinese font,
// loads Qt's Chinese texts, builds and shows the window and runs the event
// loop. Returns the program's exit status; on Wayland it does not return,
// but ends the process with that status once the window is gone.
int runQuibblemoor(int argc, char* argv[], const StartupHooks& hooks = {});
