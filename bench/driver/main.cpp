// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The quiz under a benchmark driver: the program's own start-up
// (app/Startup.h), watched from its hooks, then one measuring run (see
// BenchRun.h).
#include "BenchRun.h"
#include "Quibblemoor.h"
#include "StartWatch.h"
#include "Startup.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <optional>

int main(int argc, char* argv[])
{
    // The driver's arguments choose the measurement; the program starts as a
    // person starts it, without any.
    QStringList arguments;
    for (int k = 0; k < argc; ++k) {
        arguments << QString::fromLocal8Bit(argv[k]);
    }
    char* programArgv[] = {argv[0], nullptr};

    std::optional<StartWatch> watch;
    StartupHooks hooks;
    hooks.applicationReady = [&] { watch.emplace(); };
    hooks.eventLoop = [&](Quibblemoor& program) {
        QtToolkit& window = program.window();
        // The window is shown as soon as Load has run: the timers' reference.
        // The box with the longest text: Talvoren指令 with the small box
        // empty.
        const auto openBox = [&window] { window.control<"Command1">()->click(); };
        const int status = runBench(arguments,
                                    {watch->shownAtNs(), &window, window.control<"Timer1">(),
                                     window.control<"Timer2">(), openBox},
                                    *watch);
        // Gone before the application it watches.
        watch.reset();
        return status;
    };
    return runQuibblemoor(1, programArgv, hooks);
}
