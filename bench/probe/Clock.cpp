// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Clock.h"

#include <fstream>
#include <sys/resource.h>
#include <time.h>

namespace
{

// A timeval holds seconds and microseconds; 2 s and 500 µs give 2'000'500'000. Casting before
// multiplying keeps the arithmetic in 64 bits.
std::int64_t nanoseconds(const timeval& t)
{
    return std::int64_t(t.tv_sec) * 1'000'000'000 + std::int64_t(t.tv_usec) * 1000;
}

} // namespace

std::int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // tv_nsec is always under one second, so it is added as it stands.
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t cpuNs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime);
}

long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is already in kilobytes, so no conversion is needed.
    return usage.ru_maxrss;
}

TimeSpent timeSpent()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Minor and major faults are summed into one count.
    TimeSpent spent{nanoseconds(usage.ru_utime), nanoseconds(usage.ru_stime),
                    usage.ru_minflt + usage.ru_majflt};
    // Nanoseconds on a CPU, nanoseconds runnable on a run queue, time slices.
    std::ifstream schedstat("/proc/thread-self/schedstat");
    // If the file is missing or does not parse, both thread figures become -1 together.
    if (!(schedstat >> spent.threadRunningNs >> spent.threadWaitingNs)) {
        spent.threadRunningNs = -1;
        spent.threadWaitingNs = -1;
    }
    return spent;
}
