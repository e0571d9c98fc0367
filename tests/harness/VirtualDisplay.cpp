// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "VirtualDisplay.h"

#include "DieWithTest.h"
#include "Wait.h"
#include "XConnection.h"

#include <QProcessEnvironment>

VirtualDisplay::VirtualDisplay() : VirtualDisplay(Options{}) {}

VirtualDisplay::VirtualDisplay(const Options& options)
{
    if (!startServer(options) ||
        (!options.windowManager.isEmpty() && !startWindowManager(options.windowManager))) {
        display.clear();
    }
}

VirtualDisplay::~VirtualDisplay()
{
    if (windowManager) {
        endProcess(*windowManager);
    }
    endProcess(server);
}

bool VirtualDisplay::startServer(const Options& options)
{
    // SIGTERM, so that a server outliving us still removes its lock file.
    dieWithTest(server, SIGTERM, true);
    server.setStandardErrorFile(QProcess::nullDevice());
    // -displayfd: the server picks a free display number and writes it here
    // once it takes connections. -noreset: without it the server resets when
    // its last client disconnects, and a client that connects just then (the
    // program after a readiness probe) is turned away.
    QStringList arguments{QStringLiteral("-displayfd"), QStringLiteral("1")};
    arguments << QStringLiteral("-screen") << QStringLiteral("0") << options.screen;
    arguments << QStringLiteral("-nolisten") << QStringLiteral("tcp") << QStringLiteral("-noreset");
    if (options.refuseClients) {
        // A cookie that only the server knows: every client is turned away.
        authority = std::make_unique<QTemporaryDir>();
        const QString cookie = authority->filePath(QStringLiteral("cookie"));
        QProcess xauth;
        xauth.start(QStringLiteral("xauth"),
                    {QStringLiteral("-f"), cookie, QStringLiteral("add"), QStringLiteral(":0"),
                     QStringLiteral("."), QStringLiteral("0123456789abcdef0123456789abcdef")});
        if (!xauth.waitForFinished() || xauth.exitCode() != 0) {
            failure = QStringLiteral("xauth could not write a cookie (scripts/install-deps test)");
            return false;
        }
        arguments << QStringLiteral("-auth") << cookie;
    }
    server.start(QStringLiteral("Xvfb"), arguments);
    if (!server.waitForStarted(5000)) {
        failure = QStringLiteral("Xvfb did not start (scripts/install-deps test)");
        return false;
    }
    harness::within(30000, [this] {
        return server.canReadLine() || server.waitForReadyRead(20) ||
               server.state() == QProcess::NotRunning;
    });
    const QByteArray number = server.readLine().trimmed();
    if (number.isEmpty()) {
        failure = QStringLiteral("Xvfb did not tell its display number");
        return false;
    }
    display = QStringLiteral(":") + QString::fromLatin1(number);
    // The number comes once the server takes connections; one of our own
    // shows that it takes them from clients like ours.
    if (!options.refuseClients && !XConnection(display).isOpen()) {
        failure = QStringLiteral("Xvfb on %1 takes no connection").arg(display);
        return false;
    }
    return true;
}

bool VirtualDisplay::startWindowManager(const QString& command)
{
    windowManager = std::make_unique<QProcess>();
    dieWithTest(*windowManager, SIGTERM, true);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    windowManager->setProcessEnvironment(environment);
    windowManager->setStandardOutputFile(QProcess::nullDevice());
    windowManager->setStandardErrorFile(QProcess::nullDevice());
    QStringList arguments = QProcess::splitCommand(command);
    const QString program = arguments.takeFirst();
    windowManager->start(program, arguments);
    if (!windowManager->waitForStarted(5000)) {
        failure = QStringLiteral("the window manager %1 did not start").arg(command);
        return false;
    }
    const XConnection x(display);
    if (!harness::within(30000,
                         [&] {
                             return x.hasWindowManager() ||
                                    windowManager->state() == QProcess::NotRunning;
                         }) ||
        !x.hasWindowManager()) {
        failure = QStringLiteral("the window manager %1 did not take the display").arg(command);
        return false;
    }
    return true;
}
