// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Every process the harness starts is ended by the kernel when the process
// that started it ends, also when that one crashes or is killed on a
// time-out: nothing is left behind.
#pragma once

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

// signal: what the child gets when we are gone. ownGroup: the child leaves our
// process group, so that a Ctrl-C at the terminal reaches only us, and we take
// it down in order (an X server before its clients would make them fail).
inline void dieWithTest(QProcess& process, int signal = SIGKILL, bool ownGroup = false)
{
    const pid_t parent = getpid();
    process.setChildProcessModifier([=] {
        if (ownGroup) {
            setpgid(0, 0);
        }
        prctl(PR_SET_PDEATHSIG, signal);
        // We may have ended before the line above.
        if (getppid() != parent) {
            raise(signal);
        }
    });
}

// Asks the process to end, and ends it by force when it does not in time.
inline void endProcess(QProcess& process)
{
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
}
