// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "WindowWatch.h"

#include "Wait.h"
#include "XConnection.h"

#include <limits>

// Polls an X connection of its own on a thread until a window with the title is found, the
// connection fails, or the destructor sets done; it records when it first saw the window. seenAt()
// waits on the seen flag alone.
WindowWatch::WindowWatch(const QString& display, const QString& title)
{
    watcher = std::thread([this, display, title] {
        const XConnection x(display);
        // However long the window takes: the watch's end stops the wait.
        harness::within(std::numeric_limits<int>::max(), [&] {
            if (x.isOpen() && x.findWindow(title)) {
                // Written before seen is set, so that seenAt(), once it reads seen as true, also
                // reads this time.
                when = std::chrono::steady_clock::now();
                seen = true;
            }
            return seen || done || !x.isOpen();
        });
    });
}

WindowWatch::~WindowWatch()
{
    done = true;
    watcher.join();
}

std::optional<std::chrono::steady_clock::time_point> WindowWatch::seenAt(int ms)
{
    if (!harness::within(ms, [this] { return seen.load(); })) {
        return std::nullopt;
    }
    return when;
}
