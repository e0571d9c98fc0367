// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Starts a program on the display and sees its window map from outside:
//   bench_launch PROGRAM [ARG...]
// Prints, after whatever the program prints, "started_ns" (the monotonic
// time just before the program was started) and "mapped_ns" (the moment
// the X server reported its first top-level window mapped, MapNotify).
// The exit status is the program's.
#include "Clock.h"
#include "XConnection.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_launch PROGRAM [ARG...]\n");
        return 2;
    }
    const XConnection x(QString::fromLocal8Bit(qgetenv("DISPLAY")));
    if (!x.isOpen()) {
        std::fprintf(stderr, "bench_launch: cannot reach the display\n");
        return 2;
    }
    // Watching before the program starts: its map cannot come too early.
    x.watchMaps();

    const std::int64_t started = monotonicNs();
    pid_t child = 0;
    if (posix_spawn(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "bench_launch: cannot start %s\n", argv[1]);
        return 2;
    }
    const WindowId window = x.nextMap(60'000);
    const std::int64_t mapped = monotonicNs();

    int status = 0;
    waitpid(child, &status, 0);
    std::fflush(stdout);
    std::printf("started_ns %" PRId64 "\n", started);
    if (window) {
        std::printf("mapped_ns %" PRId64 "\n", mapped);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
