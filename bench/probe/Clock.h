// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The clocks and counters a benchmark reads, as the operating system keeps
// them.
#pragma once

#include <cstdint>

// Nanoseconds on the system-wide monotonic clock: comparable between
// processes, so a launcher can time a child from before it starts.
std::int64_t monotonicNs();

// CPU time this process has used so far, user and system, in nanoseconds.
std::int64_t cpuNs();

// The largest resident set this process has had, in KiB.
long peakRssKiB();

// Where a process's time has gone so far: its CPU time (all its threads,
// those that have ended too), its page faults, and how the calling thread
// spent its time since it started: running, runnable but waiting for a CPU,
// and (the rest) blocked.
struct TimeSpent {
    std::int64_t userNs = 0;
    std::int64_t systemNs = 0;
    long pageFaults = 0;
    // -1, both: the kernel does not say.
    std::int64_t threadRunningNs = 0;
    std::int64_t threadWaitingNs = 0;
};

TimeSpent timeSpent();
