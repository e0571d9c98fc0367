// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The drawing floor program (DrawingFloor.h) under the same benchmark
// driver as the quiz.
#include "BenchRun.h"
#include "Clock.h"
#include "DrawingFloor.h"
#include "StartWatch.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StartWatch watch;
    DrawingFloor window;
    const std::int64_t loadedAt = monotonicNs();
    window.show();
    return runBench(QApplication::arguments(),
                    {loadedAt, &window, window.fastTimer(), window.slowTimer()}, watch);
}
