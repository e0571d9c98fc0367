// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Where the controls sit in the window, in pixels, read from the layout table
// that the program itself is built from.
#pragma once

#include "Layout.h"

#include <QRect>

#include <string_view>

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

// A name of the layout table, checked while compiling: a function taking a
// ControlName, called with a name that the table lacks, does not build.
struct ControlName {
    consteval ControlName(const char* name) : index(layout::indexOf(name)) {}
    const layout::Control& control() const { return layout::controls[index]; }
    std::size_t index;
};

inline QRect controlRect(ControlName name)
{
    return controlRect(name.control());
}

} // namespace harness
