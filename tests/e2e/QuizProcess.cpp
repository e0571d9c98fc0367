// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "QuizProcess.h"

#include "DieWithTest.h"

#include <QProcessEnvironment>

QuizProcess::QuizProcess(const QString& display)
{
    dieWithTest(program);
    // The program inherits the test's own environment, with DISPLAY pointing at the given server
    // and QT_QPA_PLATFORM forced to xcb so Qt draws on that X display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(QStringLiteral(QUIBBLEMOOR_BINARY), {});
    // The result of the start wait is not checked; started is taken once it returns, so
    // startedAt() marks when the program was up rather than when it was asked for.
    program.waitForStarted(5000);
    started = std::chrono::steady_clock::now();
}

QuizProcess::~QuizProcess()
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(3000);
    }
}

bool QuizProcess::isRunning()
{
    // A zero wait first lets QProcess take in an exit that has already happened even with no event
    // loop running, so the state read after it is current.
    return !program.waitForFinished(0) && program.state() == QProcess::Running;
}

bool QuizProcess::waitForEnd(int ms)
{
    // QProcess's waitForFinished returns false for a process that is not running, so an already
    // ended program is checked first and counts as ended.
    return program.state() == QProcess::NotRunning || program.waitForFinished(ms);
}

int QuizProcess::exitCode() const
{
    // A crash is no way to end.
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}
