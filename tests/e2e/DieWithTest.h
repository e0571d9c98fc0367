// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Every process the suite starts is killed by the kernel when the test process
// ends, also when it crashes or is killed on a time-out: nothing is left behind.
#pragma once

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

inline void dieWithTest(QProcess& process)
{
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}
