// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A private Wayland desktop for as long as the object lives: sway, headless,
// without Xwayland, on a runtime folder of its own, with a keyboard plugged
// in. The compositor's own tools ask it the rest: swaymsg for its windows
// ("views") and its requests, grim for what the screen shows, wtype for
// keys.
//
// sway refuses to run as root. Run by root, everything here (sway, the
// tools, and the program through asUser()) runs as the system user
// quibblemoor-test, which is created on first use; run by anyone else, as
// that user. The runtime folder (mode 0700) belongs to whoever runs sway,
// and holds a copy of the built program, so that the build's own folder
// (root's home, say) need not be open to that user; likewise a copy of the
// leak checker's suppressions, for a sanitizer build.
//
// Every process started here dies with the test, also when it crashes or is
// killed on a time-out; sway gets SIGTERM, so that it removes its sockets.
#pragma once

#include "Compositor.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

class Sway : public Compositor
{
public:
    Sway();
    ~Sway() override;
    Sway(const Sway&) = delete;
    Sway& operator=(const Sway&) = delete;

    QString error() const override { return failure; }
    QProcessEnvironment environment() const override;
    // Killed with the given signal when the test ends.
    QStringList asUser(const char* deathSignal = "KILL") const override;
    // Also sway's sockets and its log.
    QString folder() const override { return runtime.path(); }
    QString program() const override { return programCopy; }
    // sway's IPC names every view's process, title and app id.
    // sway draws the title bars (xdg-decoration): Qt draws none.
    bool clientDecorated() const override { return false; }

    // In the order of sway's tree.
    std::vector<View> views() const override;
    // As sway composed it (grim).
    QImage grab(const QRect& rect) const override;
    QImage grabScreen() const override;
    // From wtype.
    bool keys(const QStringList& names) const override;
    bool type(const QString& text) const override;
    // Headless sway has no pointer.
    bool click(QPoint) const override { return false; }
    // sway's own "kill" command.
    bool close(qint64 id) const override;
    void quit() override;

private:
    bool start();
    bool run(const QString& tool, const QStringList& arguments, QByteArray* output = nullptr) const;
    QString log() const;

    QTemporaryDir runtime;
    QString programCopy;
    QString leakOptions; // LSAN_OPTIONS, naming the copy of its suppressions
    QString socket;
    QStringList switchUser; // setpriv and its options, when we are root
    QProcess sway;
    QProcess keyboard;
    QString failure;
};
