// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "VirtualDisplay.h"

#include "DieWithTest.h"

VirtualDisplay::VirtualDisplay()
{
    dieWithTest(server);
    // Only standard error is discarded: standard output is descriptor 1, where -displayfd writes
    // the chosen number.
    server.setStandardErrorFile(QProcess::nullDevice());
    // -displayfd: the server picks a free display number and tells it here.
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!server.waitForStarted(5000)) {
        return;
    }
    // Reads until a whole line is there, giving up once ten seconds pass with no new output.
    while (!server.canReadLine() && server.waitForReadyRead(10000)) {
    }
    const QByteArray number = server.readLine().trimmed();
    // Output "99\n" becomes ":99"; with no line the display stays empty, which name() reports as
    // failure.
    if (!number.isEmpty()) {
        display = QStringLiteral(":") + QString::fromLatin1(number);
    }
}

VirtualDisplay::~VirtualDisplay()
{
    if (server.state() != QProcess::NotRunning) {
        // Asked to end first, killed only if it is still there after three seconds.
        server.terminate();
        if (!server.waitForFinished(3000)) {
            server.kill();
            server.waitForFinished(3000);
        }
    }
}
