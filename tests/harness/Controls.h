// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Where the controls sit in the window, in pixels, read from the layout table
// that the program itself is built from.
#pragma once

#include "Layout.h"

#include <QRect>

#include <algorithm>
#include <string_view>
#include <vector>

namespace harness
{

// A control's rectangle inside the window's client area (a control inside a
// group box is moved by the box's place).
inline QRect controlRect(const layout::Control& control)
{
    QRect r(layout::pixels(control.rect.left), layout::pixels(control.rect.top),
            layout::pixels(control.rect.width), layout::pixels(control.rect.height));
    if (!control.container.empty()) {
        r.translate(controlRect(*layout::find(control.container)).topLeft());
    }
    return r;
}

// A name of the layout table, checked while compiling (Layout.h).
using layout::ControlName;

inline QRect controlRect(ControlName name)
{
    return controlRect(name.control());
}

// How many presses of Tab take the focus from one control to another: the
// controls that take the focus in the order of their tab index, the radio
// buttons of one group box being one stop.
inline int tabsBetween(ControlName from, ControlName to)
{
    std::vector<const layout::Control*> order;
    for (const layout::Control& c : layout::controls) {
        if (c.kind == layout::Kind::TextBox || c.kind == layout::Kind::PushButton ||
            c.kind == layout::Kind::RadioButton) {
            order.push_back(&c);
        }
    }
    std::ranges::sort(order, {}, &layout::Control::tabIndex);
    std::vector<const layout::Control*> stops;
    const auto stopOf = [&](const layout::Control& c) {
        for (std::size_t k = 0; k < stops.size(); ++k) {
            if (stops[k] == &c || (c.kind == layout::Kind::RadioButton &&
                                   stops[k]->kind == layout::Kind::RadioButton &&
                                   stops[k]->container == c.container)) {
                return int(k);
            }
        }
        return -1;
    };
    for (const layout::Control* c : order) {
        if (stopOf(*c) < 0) {
            stops.push_back(c);
        }
    }
    const int count = int(stops.size());
    return ((stopOf(to.control()) - stopOf(from.control())) % count + count) % count;
}

} // namespace harness
