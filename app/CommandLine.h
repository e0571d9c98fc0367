// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

// The program takes no arguments: without any, this returns nothing and the
// program opens its window. --help and --version (and -h, -v) are answered on
// stdout with status 0 (1, with a line on stderr, when stdout cannot be
// written); any other argument with one line on stderr and status 2, the
// argument escaped and cut short.
std::optional<int> answerCommandLine(int argc, char* argv[]);
