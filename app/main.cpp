// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Startup.h"

int main(int argc, char* argv[])
{
    return runQuibblemoor(argc, argv);
}
