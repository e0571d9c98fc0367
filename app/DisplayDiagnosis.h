// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

#include <optional>

// Constructs the application in app. When Qt cannot start its platform, its
// own messages go out as Qt writes them, followed by one sentence of ours,
// made from what the program itself knows and never from Qt's wording: the
// platforms asked (QT_QPA_PLATFORM, else Qt's own choice from WAYLAND_DISPLAY
// and XDG_SESSION_TYPE), the values of DISPLAY and WAYLAND_DISPLAY, whether
// an X server answers on the local display's socket, and the likely mend for
// each platform. The program then ends with status 1, with no core.
void openDisplayOrExit(std::optional<QApplication>& app, int& argc, char* argv[]);
