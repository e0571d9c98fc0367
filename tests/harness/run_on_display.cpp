// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Runs a command on a private Xvfb, for the scripts that need a display (the
// screenshot, the benchmark):
//   run_on_display [--screen WxHxD] [--wm COMMAND] -- COMMAND [ARG...]
// The server (and the window manager, if asked for) is up before the command
// starts and gone when it ends, also on Ctrl-C. The exit status is the
// command's.
#include "DieWithTest.h"
#include "VirtualDisplay.h"
#include "Wait.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    harness::stopOnSignals();
    QStringList arguments = QCoreApplication::arguments().mid(1);
    VirtualDisplay::Options options;
    while (!arguments.isEmpty() && arguments.front() != QStringLiteral("--")) {
        const QString option = arguments.takeFirst();
        if (option == QStringLiteral("--screen") && !arguments.isEmpty()) {
            options.screen = arguments.takeFirst();
        } else if (option == QStringLiteral("--wm") && !arguments.isEmpty()) {
            options.windowManager = arguments.takeFirst();
        } else {
            arguments.clear();
        }
    }
    if (arguments.size() < 2) {
        std::fprintf(stderr,
                     "usage: run_on_display [--screen WxHxD] [--wm COMMAND] -- COMMAND [ARG...]\n");
        return 2;
    }
    arguments.removeFirst();

    const VirtualDisplay display(options);
    if (display.name().isEmpty()) {
        std::fprintf(stderr, "run_on_display: %s\n", qPrintable(display.error()));
        return 2;
    }
    QProcess command;
    dieWithTest(command, SIGTERM);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    command.setProcessEnvironment(environment);
    command.setProcessChannelMode(QProcess::ForwardedChannels);
    command.setInputChannelMode(QProcess::ForwardedInputChannel);
    command.start(arguments.takeFirst(), arguments);
    if (!command.waitForStarted(10000)) {
        std::fprintf(stderr, "run_on_display: cannot run %s\n", qPrintable(command.program()));
        return 2;
    }
    while (!command.waitForFinished(100)) {
        if (harness::interrupted()) {
            command.terminate();
            if (!command.waitForFinished(5000)) {
                command.kill();
                command.waitForFinished(3000);
            }
            return 130;
        }
    }
    if (command.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "run_on_display: %s crashed\n", qPrintable(command.program()));
        return 1;
    }
    return command.exitCode();
}
