// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Waiting for what the program does, and stopping early on Ctrl-C.
#pragma once

#include <chrono>
#include <thread>

namespace harness
{

// From now on SIGINT, SIGTERM and SIGHUP only set a flag: the drivers' waits
// end at once and everything they started is taken down in order.
void stopOnSignals();
bool interrupted();

// How long the program (and a window manager or compositor beside it) may
// take to answer input on a loaded machine, a sanitizer build beside a
// parallel build: waits end as soon as the answer shows, so this bounds a
// failing run only.
inline constexpr int answerMs = 10000;

// Polls until the condition holds or the time is up; true when it held. A
// time-out here is the longest a loaded machine may take, not a pause: the
// wait ends as soon as the condition holds.
template <typename Condition> bool within(int ms, Condition condition)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (interrupted() || std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace harness
