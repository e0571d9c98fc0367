// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "WindowWatch.h"

#include "XConnection.h"

WindowWatch::WindowWatch(const QString& display, const QString& title)
{
    watcher = std::thread([this, display, title] {
        const XConnection x(display);
        while (x.isOpen() && !done) {
            if (x.findWindow(title)) {
                when = std::chrono::steady_clock::now();
                seen = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

WindowWatch::~WindowWatch()
{
    done = true;
    watcher.join();
}

std::optional<std::chrono::steady_clock::time_point> WindowWatch::seenAt(int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!seen && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!seen) {
        return std::nullopt;
    }
    return when;
}
