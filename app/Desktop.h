// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// What the program does for the desktop around its window: the command line,
// the display, the icon and the name a compositor knows it by, and a word
// when the fonts cannot show its texts.
#pragma once

#include <QApplication>

#include <functional>
#include <optional>

// Opens /dev/null on each of stdin, stdout and stderr that is closed, so that
// no file or connection the program opens later becomes one of them (and
// takes what is written to stderr). The start-up calls it before anything
// else.
void openStandardDescriptors();

// Answers --help and --version (and -h, -v) on stdout with status 0 (1, with
// a line on stderr, when stdout cannot be written), and any other argument
// with one line on stderr and status 2, the argument escaped and cut short. Without arguments it
// returns nothing and the program opens its window.
std::optional<int> answerCommandLine(int argc, char* argv[]);

// Constructs the application in app. When Qt cannot start, its own messages
// go out as they are, followed by one sentence of ours naming the platform
// and display tried and the likely mend, and the program ends with status 1.
void openDisplayOrExit(std::optional<QApplication>& app, int& argc, char* argv[]);

// Names the desktop file, which a Wayland compositor takes as the window's
// app_id; before the window is made.
void setDesktopIdentity();

// Gives every window, those open and those to come, the star icon: the
// built-in copy of the installed one.
void setProgramIcon();

// Runs work once, after the window's first frame is out; never on a platform
// that does not draw it.
void afterFirstFrame(QWidget& window, std::function<void()> work);

// One line on stderr naming the package to install when no installed font
// has Chinese characters, and so every text of the window would show as
// empty boxes; only on a platform that draws for a person.
void hintMissingChineseFont();
