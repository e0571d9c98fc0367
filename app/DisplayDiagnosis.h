// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

#include <optional>

// Constructs the application in app. When Qt cannot start, its own messages
// go out as they are, followed by one sentence of ours naming the platform
// and display tried and the likely mend: no display set, a display that
// refused the program, a missing platform plugin and its package, an unknown
// platform name, or no file descriptor left. The program then ends with
// status 1.
void openDisplayOrExit(std::optional<QApplication>& app, int& argc, char* argv[]);
