// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "QuizProcess.h"

#include "DieWithTest.h"

namespace
{

QProcessEnvironment onDisplay(const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

} // namespace

QuizProcess::QuizProcess(const QString& display) : QuizProcess(display, Options{}) {}

QuizProcess::QuizProcess(const QString& display, const Options& options)
    : QuizProcess(onDisplay(display), options)
{
}

QuizProcess::QuizProcess(const QProcessEnvironment& given, const Options& options)
{
    dieWithTest(program);
    QProcessEnvironment environment = given;
    // In a sanitizer build: the leaks known in the system libraries are
    // suppressed by the frames they are made under (tests/reliability/
    // lsan.supp), which only the slow unwinder finds beneath code built
    // without frame pointers (libdbus, libwayland-client, Qt). The program
    // waits for its user most of the time, so it hardly notices the cost.
    if (environment.contains(QStringLiteral("LSAN_OPTIONS"))) {
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           environment.value(QStringLiteral("LSAN_OPTIONS")) +
                               QStringLiteral(":fast_unwind_on_malloc=0"));
    }
    program.setProcessEnvironment(environment);
    if (options.log.isEmpty()) {
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setStandardErrorFile(QProcess::nullDevice());
    } else {
        program.setStandardOutputFile(options.log);
        program.setProcessChannelMode(QProcess::MergedChannels);
    }
    QStringList command = options.wrapper;
    command << (options.program.isEmpty() ? builtProgram() : options.program);
    program.start(command.takeFirst(), command);
    program.waitForStarted(5000);
    processId = program.processId();
    started = std::chrono::steady_clock::now();
}

QuizProcess::~QuizProcess()
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(3000);
    }
}

QString QuizProcess::builtProgram()
{
    return QStringLiteral(QUIBBLEMOOR_BINARY);
}

bool QuizProcess::isRunning()
{
    return !program.waitForFinished(0) && program.state() == QProcess::Running;
}

bool QuizProcess::waitForEnd(int ms)
{
    return program.state() == QProcess::NotRunning || program.waitForFinished(ms);
}

int QuizProcess::exitCode() const
{
    // A crash is no way to end.
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}
