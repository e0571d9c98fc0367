// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The quiz under a benchmark driver: the entry point's start-up, unchanged,
// then one measuring run (see BenchRun.h).
#include "BenchRun.h"
#include "EventMark.h"
#include "Quibblemoor.h"
#include "StartWatch.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StartWatch watch;
    // The end of Load: its last recolouring, star 29 turning yellow, is that
    // star's second palette change (building it made it red).
    EventMark loaded(QStringLiteral("Label1(29)"), QEvent::PaletteChange, 2);
    loadQtTranslation();
    Quibblemoor program;
    QtToolkit& window = program.window();
    return runBench(
        QApplication::arguments(),
        {loaded.atNs(), &window, window.control<"Timer1">(), window.control<"Timer2">()}, watch);
}
