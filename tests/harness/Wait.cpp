// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Wait.h"

#include <atomic>
#include <csignal>

namespace
{

std::atomic<int> caught{0};

} // namespace

namespace harness
{

void stopOnSignals()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(signal, [](int number) { caught = number; });
    }
}

bool interrupted()
{
    return caught != 0;
}

} // namespace harness
