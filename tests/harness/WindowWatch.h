// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Watches a display from a thread of its own, 50 times a second, for the
// moment a window with the title maps, while the test does other things.
#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

class WindowWatch
{
public:
    WindowWatch(const QString& display, const QString& title);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // When the window first mapped; empty until it has (waits up to ms).
    std::optional<std::chrono::steady_clock::time_point> seenAt(int ms);

private:
    std::atomic<bool> done{false};
    std::atomic<bool> seen{false};
    std::chrono::steady_clock::time_point when;
    std::thread watcher;
};
