// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The quiz under a benchmark driver: the program's own start-up
// (app/Startup.h), watched from its hooks, then one measuring run (see
// BenchRun.h).
#include "BenchRun.h"
#include "EventMark.h"
#include "Quibblemoor.h"
#include "StartWatch.h"
#include "Startup.h"

#include <QApplication>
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
    std::optional<EventMark> loaded;
    StartupHooks hooks;
    hooks.applicationReady = [&] {
        watch.emplace();
        // The end of Load: its last recolouring, star 29 turning yellow, is
        // that star's second palette change (building it made it red).
        loaded.emplace(QStringLiteral("Label1(29)"), QEvent::PaletteChange, 2);
    };
    hooks.eventLoop = [&](Quibblemoor& program) {
        QtToolkit& window = program.window();
        const int status = runBench(
            arguments,
            {loaded->atNs(), &window, window.control<"Timer1">(), window.control<"Timer2">()},
            *watch);
        // Gone before the application they watch.
        loaded.reset();
        watch.reset();
        return status;
    };
    return runQuibblemoor(1, programArgv, hooks);
}
