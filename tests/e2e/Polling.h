// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// What the end-to-end tests share: waiting for what a person would see, and
// where a control of the layout table lies in the window.
#pragma once

#include "Layout.h"

#include <QElapsedTimer>
#include <QRect>

#include <chrono>
#include <string_view>
#include <thread>

// Polls until the condition holds or the time is up; true when it held.
template <typename Condition> bool within(int ms, Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A control's rectangle in pixels inside the window's client area.
inline QRect controlRect(std::string_view name)
{
    const layout::Control* control = layout::find(name);
    QRect r(layout::pixels(control->rect.left), layout::pixels(control->rect.top),
            layout::pixels(control->rect.width), layout::pixels(control->rect.height));
    if (!control->container.empty()) {
        r.translate(controlRect(control->container).topLeft());
    }
    return r;
}
