// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "VirtualDisplay.h"

#include "DieWithTest.h"
#include "Wait.h"
#include "XConnection.h"

#include <QProcessEnvironment>
#include <QRandomGenerator>

namespace
{

// A cookie file with one random MIT-MAGIC-COOKIE-1 in it.
bool addRandomCookie(const QString& file)
{
    QByteArray cookie(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(cookie.data()), 4);
    QProcess xauth;
    xauth.setStandardOutputFile(QProcess::nullDevice());
    xauth.setStandardErrorFile(QProcess::nullDevice());
    xauth.start(QStringLiteral("xauth"),
                {QStringLiteral("-f"), file, QStringLiteral("add"), QStringLiteral(":0"),
                 QStringLiteral("."), QString::fromLatin1(cookie.toHex())});
    return xauth.waitForFinished(10000) && xauth.exitStatus() == QProcess::NormalExit &&
           xauth.exitCode() == 0;
}

} // namespace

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
    QStringList arguments = {QStringLiteral("-displayfd"),
                             QStringLiteral("1"),
                             QStringLiteral("-screen"),
                             QStringLiteral("0"),
                             options.screen,
                             QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"),
                             QStringLiteral("-noreset")};
    if (options.refuseClients) {
        const QString cookies = authority.filePath(QStringLiteral("cookies"));
        if (!addRandomCookie(cookies)) {
            failure = QStringLiteral("xauth did not write a cookie (scripts/install-deps test)");
            return false;
        }
        arguments << QStringLiteral("-auth") << cookies;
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
    // The number comes once the server listens; a refusing one is then ready.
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
