// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "SessionBus.h"

#include "DieWithTest.h"

#include <QFile>

namespace harness
{

SessionBus::SessionBus(const QString& folder)
{
    const QString config = folder + QStringLiteral("/session.conf");
    QFile file(config);
    // If the config cannot be written, no daemon starts and address() stays empty.
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    // %1 becomes the folder, so the daemon makes its socket there; the policy lets any client own
    // any name and send anywhere.
    file.write(QStringLiteral("<busconfig>\n"
                              "  <type>session</type>\n"
                              "  <listen>unix:dir=%1</listen>\n"
                              "  <auth>EXTERNAL</auth>\n"
                              "  <policy context=\"default\">\n"
                              "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                              "    <allow eavesdrop=\"true\"/>\n"
                              "    <allow own=\"*\"/>\n"
                              "  </policy>\n"
                              "</busconfig>\n")
                   .arg(folder)
                   .toUtf8());
    file.close();

    dieWithTest(daemon);
    daemon.setStandardErrorFile(QProcess::nullDevice());
    // The daemon prints its address once it listens.
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                  QStringLiteral("--print-address=1")});
    // A daemon that does not start within 5 seconds also leaves the address empty.
    if (!daemon.waitForStarted(5000)) {
        return;
    }
    // Waits for a whole line, each wait lasting up to 10 seconds; if output stops, readLine
    // returns whatever arrived, possibly nothing.
    while (!daemon.canReadLine() && daemon.waitForReadyRead(10000)) {
    }
    // trimmed drops the newline that ends the printed address.
    busAddress = QString::fromUtf8(daemon.readLine().trimmed());
}

SessionBus::~SessionBus()
{
    endProcess(daemon);
}

} // namespace harness
