// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built quibblemoor, running on one display until the object dies.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>

class QuizProcess
{
public:
    struct Options {
        QString program;     // empty: the program of this build
        QStringList wrapper; // runs the program, e.g. valgrind and its options
        QString log;         // its output and errors; empty: thrown away
    };

    // On an X display.
    explicit QuizProcess(const QString& display);
    QuizProcess(const QString& display, const Options& options);
    // In an environment of the caller's (a Wayland compositor's).
    QuizProcess(const QProcessEnvironment& environment, const Options& options);
    ~QuizProcess();
    QuizProcess(const QuizProcess&) = delete;
    QuizProcess& operator=(const QuizProcess&) = delete;

    // The program of this build.
    static QString builtProgram();

    bool isRunning();
    // True when the program ended within the time; then exitCode() tells how.
    bool waitForEnd(int ms);
    int exitCode() const;
    qint64 pid() const { return processId; }
    std::chrono::steady_clock::time_point startedAt() const { return started; }

private:
    QProcess program;
    qint64 processId = 0;
    std::chrono::steady_clock::time_point started;
};
