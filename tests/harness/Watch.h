// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Looks at a display from a thread of its own, 50 times a second, while the
// test does other things, until the look has seen what it waits for.
#pragma once

#include "XConnection.h"

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

class Watch
{
public:
    // look runs on the watch's thread, with a connection of the watch's own,
    // and returns true once it has seen what it waits for; what it notes on
    // the way is the test's to read once seen() has said so.
    Watch(const QString& display, std::function<bool(const XConnection&)> look);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Whether the look has seen it; waits up to ms.
    bool seen(int ms);

private:
    std::atomic<bool> done{false};
    std::atomic<bool> found{false};
    std::thread watcher;
};
