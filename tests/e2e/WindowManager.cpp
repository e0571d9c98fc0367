// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "WindowManager.h"

#include "DieWithTest.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>

#include <thread>

WindowManager::WindowManager(const QString& display) : display(display)
{
    dieWithTest(openbox);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    openbox.setProcessEnvironment(environment);
    openbox.setStandardOutputFile(QProcess::nullDevice());
    openbox.setStandardErrorFile(QProcess::nullDevice());
    // --sm-disable keeps openbox from connecting to a session manager.
    openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // If openbox never starts, ready stays false.
    if (!openbox.waitForStarted(5000)) {
        return;
    }
    // wmctrl -m answers once the window manager has announced itself on the
    // root window, which it does when it has taken the display over.
    QElapsedTimer clock;
    clock.start();
    // Asks every 20 ms until wmctrl -m succeeds, ten seconds pass or openbox has ended; ready
    // holds the last answer, so a timeout or an openbox that died leaves it false.
    while (!(ready = wmctrl({QStringLiteral("-m")})) && clock.elapsed() < 10000 &&
           openbox.state() == QProcess::Running) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

WindowManager::~WindowManager()
{
    if (openbox.state() != QProcess::NotRunning) {
        // Asked to end first, killed only if it is still there after three seconds.
        openbox.terminate();
        if (!openbox.waitForFinished(3000)) {
            openbox.kill();
            openbox.waitForFinished(3000);
        }
    }
}

bool WindowManager::close(WindowId window) const
{
    // -i makes wmctrl read the window argument as a numeric id rather than a title; -c asks the
    // window manager to close it gracefully.
    return wmctrl({QStringLiteral("-i"), QStringLiteral("-c"), QString::number(window)});
}

bool WindowManager::maximize(WindowId window) const
{
    // -b add sets both states at once, vertical and horizontal maximization.
    return wmctrl({QStringLiteral("-i"), QStringLiteral("-r"), QString::number(window),
                   QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")});
}

bool WindowManager::move(WindowId window, QPoint topLeft) const
{
    // wmctrl's -e takes gravity,x,y,width,height; 0 is the default gravity and -1 leaves the size
    // as it is, so topLeft (100, 50) becomes "0,100,50,-1,-1".
    return wmctrl({QStringLiteral("-i"), QStringLiteral("-r"), QString::number(window),
                   QStringLiteral("-e"),
                   QStringLiteral("0,%1,%2,-1,-1").arg(topLeft.x()).arg(topLeft.y())});
}

// Each request is a fresh wmctrl process on this display; it succeeds only on a normal exit with
// code 0, and one still running after five seconds is killed and counts as a failure.
bool WindowManager::wmctrl(const QStringList& arguments) const
{
    QProcess process;
    dieWithTest(process);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("wmctrl"), arguments);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
