// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// What the program does for the desktop around its window: the command line,
// the display, the icon and the name a compositor knows it by, and a word
// when the fonts cannot show its texts.
#pragma once

#include <QApplication>

#include <optional>

// Answers --help and --version (and -h, -v) on stdout with status 0, and any
// other argument with one line on stderr and status 2. Without arguments it
// returns nothing and the program opens its window.
std::optional<int> answerCommandLine(int argc, char* argv[]);

// Constructs the application in app. When no display can be reached, it says
// so in one sentence on stderr and ends the program with status 1.
void openDisplayOrExit(std::optional<QApplication>& app, int& argc, char* argv[]);

// Gives every window the star icon (the built-in copy of the installed one)
// and names the desktop file, which a Wayland compositor takes as the
// window's app_id.
void setDesktopIdentity();

// One line on stderr naming the package to install when no installed font
// has Chinese characters, and so every text of the window would show as
// empty boxes.
void hintMissingChineseFont();
