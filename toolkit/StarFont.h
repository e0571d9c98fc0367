// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

// The font every star is drawn in: 宋体 where the machine has it, otherwise
// the face that draws the window's Chinese texts. The glyph is the star's.
QFont starFont(QChar glyph);
