// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Watch.h"

#include "Wait.h"

#include <limits>

Watch::Watch(const QString& display, std::function<bool(const XConnection&)> look)
{
    watcher = std::thread([this, display, look = std::move(look)] {
        const XConnection x(display);
        // However long it takes: the watch's end stops the wait.
        harness::within(std::numeric_limits<int>::max(), [&] {
            if (x.isOpen() && look(x)) {
                found = true;
            }
            return found || done || !x.isOpen();
        });
    });
}

Watch::~Watch()
{
    done = true;
    watcher.join();
}

bool Watch::seen(int ms)
{
    return harness::within(ms, [this] { return found.load(); });
}
