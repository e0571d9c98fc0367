// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// One measuring run of a started program, chosen by its first argument.
// Every figure is printed to stdout as "name value", one a line.
//
//   startup            first_paint_ns: the monotonic time of the end of the
//                      first paint, from which a launcher subtracts its own
//                      start time; created_ns (the QApplication is up),
//                      shown_after_created_ns, painted_after_shown_ns; and
//                      half a second later, when what follows the first
//                      frame has been done, peak_rss_kib
//   box                a box opened (where the program has one) once the
//                      first frame is out and answered at once; half a
//                      second after, peak_rss_kib
//   cpu [MS]           left alone from a second after the first frame, for
//                      MS (5000): cpu_ns
//   first-paint        the end of the first paint, then the program ends;
//                      under valgrind --tool=callgrind, the instructions
//                      up to then are dumped as "first_paint"
//   run [TICKS]        the ticks of the slow timer until TICKS (60), each
//                      as "tick K NS-since-load"; any modal box is answered
//                      at once
//   ticks              one tick of each timer delivered by hand after a
//                      warm-up, each between callgrind's collection toggles
//                      (run it under valgrind --tool=callgrind
//                      --collect-atstart=no); paints during each
#pragma once

#include <QString>

class QTimer;
class QWidget;
class StartWatch;

#include <cstdint>
#include <functional>

struct BenchSubject {
    std::int64_t loadedAtNs; // monotonic (see Clock.h): the timers' reference
    QWidget* window;
    QTimer* fastTimer; // 400 ms
    QTimer* slowTimer; // 1000 ms
    // Opens a box and returns once it has been answered; empty for a
    // program without boxes.
    std::function<void()> openBox = {};
};

// Runs the application's event loop for the mode and returns its exit code.
int runBench(const QStringList& arguments, const BenchSubject& subject, StartWatch& watch);
