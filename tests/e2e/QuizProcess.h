// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built quibblemoor, running on one display until the object dies.
#pragma once

#include <QProcess>
#include <QString>

#include <chrono>

class QuizProcess
{
public:
    explicit QuizProcess(const QString& display);
    ~QuizProcess();
    QuizProcess(const QuizProcess&) = delete;
    QuizProcess& operator=(const QuizProcess&) = delete;

    bool isRunning();
    // True when the program ended within the time; then exitCode() tells how.
    bool waitForEnd(int ms);
    int exitCode() const;
    std::chrono::steady_clock::time_point startedAt() const { return started; }

private:
    QProcess program;
    std::chrono::steady_clock::time_point started;
};
