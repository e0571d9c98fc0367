// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The quiz's colours are the layout's Colour; Qt's are QColor.
#pragma once

#include "Colour.h"

#include <QColor>

inline QColor qtColour(Colour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}
