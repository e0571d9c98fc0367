// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// A text as a terminal should show it: a backslash doubled, and every
// character a terminal would act on (controls, escapes, unprintable ones)
// written as \xNN or \u{N}. With a longest, a longer text is cut and "..."
// ends it.
QString terminalText(const QString& original, qsizetype longest = -1);
