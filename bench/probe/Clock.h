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
