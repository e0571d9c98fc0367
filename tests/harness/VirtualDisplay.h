// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A private Xvfb for as long as the object lives: the one way in which the
// tests, the soak, the memory check, the screenshot and the benchmark reach
// an X server. The server picks a display number no one uses (-displayfd),
// never resets when its last client leaves (-noreset), and takes
// connections before the constructor returns. Optionally a window manager
// runs on it, and manages windows before the constructor returns; or it
// refuses every client, as a display does when the user's authority file is
// wrong or gone.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class VirtualDisplay
{
public:
    struct Options {
        QString screen = QStringLiteral("640x480x24");
        // A window manager's command, e.g. "openbox"; empty: none, windows
        // then sit where they ask to and nobody decorates them.
        QString windowManager;
        // The server asks for a cookie that no client has (no window
        // manager then).
        bool refuseClients = false;
    };

    VirtualDisplay();
    explicit VirtualDisplay(const Options& options);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server or its window manager did not come up;
    // then error() says why.
    QString name() const { return display; }
    QString error() const { return failure; }

private:
    bool startServer(const Options& options);
    bool startWindowManager(const QString& command);

    QProcess server;
    std::unique_ptr<QTemporaryDir> authority; // the refusing server's cookie
    std::unique_ptr<QProcess> windowManager;
    QString display;
    QString failure;
};
