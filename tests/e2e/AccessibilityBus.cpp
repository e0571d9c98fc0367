// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "AccessibilityBus.h"

#include "DieWithTest.h"
#include "Wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcessEnvironment>

AccessibilityBus::AccessibilityBus(const QString& display)
{
    if (!runtime.isValid()) {
        return;
    }
    // The launcher is started here, and nothing else is wanted.
    session.emplace(runtime.path());
    const QByteArray address = session->address().toUtf8();
    if (address.isEmpty()) {
        return;
    }

    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    // The launcher puts the accessibility bus's socket in the runtime folder,
    // and into the user's cache where there is none, shared with every other
    // session of the user.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // A client looks for the accessibility bus in the environment and on the
    // X display's root window before it asks the session bus; the launcher
    // would write it on that display. Neither belongs to this session.
    qunsetenv("AT_SPI_BUS_ADDRESS");
    qunsetenv("DISPLAY");

    dieWithTest(launcher);
    if (!display.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        launcher.setProcessEnvironment(environment);
    }
    launcher.setStandardOutputFile(QProcess::nullDevice());
    launcher.setStandardErrorFile(QProcess::nullDevice());
    launcher.start(QStringLiteral(AT_SPI_BUS_LAUNCHER), {QStringLiteral("--launch-immediately")});
    if (!launcher.waitForStarted(5000)) {
        return;
    }
    // It takes its name once the accessibility bus runs.
    const QString connectionName = QStringLiteral("accessibility-bus-probe");
    {
        QDBusConnection bus =
            QDBusConnection::connectToBus(QString::fromUtf8(address), connectionName);
        // A launcher that has gone, or a bus that has, ends the wait.
        bool gone = false;
        harness::within(10000, [&] {
            gone = !bus.isConnected() || launcher.state() != QProcess::Running;
            ready = !gone && bus.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus"));
            return ready || gone;
        });
    }
    QDBusConnection::disconnectFromBus(connectionName);
}

AccessibilityBus::~AccessibilityBus()
{
    // The launcher ends the accessibility bus, and the registry ends with it.
    endProcess(launcher);
    session.reset();
}
