// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#pragma once

struct Colour {
    int red;
    int green;
    int blue;

    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};
