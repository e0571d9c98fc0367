// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A private KDE Plasma desktop's compositor for as long as the object lives:
// kwin_wayland without Xwayland, in its windowed mode inside a private Xvfb
// (it draws its screen as a window there), on a session bus and a runtime
// folder of its own, with its default look: Breeze's title bars, drawn by
// KWin itself (server-side), as Plasma users have them. Pictures are taken
// from the Xvfb; keys and the mouse come from xdotool there, as they would
// from a person at the outer screen. Windowed mode needs no GPU and no seat,
// and is the same in KWin 5 and 6.
//
// KWin lists its windows to its own scripts: views() loads a small script
// over D-Bus (org.kde.kwin.Scripting) that prints each window's place, title,
// app id, process and focus, and where the pointer is, on KWin's log, where
// it is read back. Animations are off (a fresh home's kdeglobals), so a
// window is in its place as soon as KWin lists it.
//
// kwin_wayland runs as root, so there is no user to switch to.
#pragma once

#include "Compositor.h"
#include "SessionBus.h"
#include "VirtualDisplay.h"
#include "XConnection.h"
#include "Xdotool.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <optional>

class KWin : public Compositor
{
public:
    KWin();
    ~KWin() override;
    KWin(const KWin&) = delete;
    KWin& operator=(const KWin&) = delete;

    QString error() const override { return failure; }
    QProcessEnvironment environment() const override;
    QStringList asUser(const char*) const override { return {}; }
    QString folder() const override { return runtime.path(); }
    QString program() const override;
    // Qt asks for server-side title bars where the compositor offers them
    // (xdg-decoration), and KWin does.
    bool clientDecorated() const override { return false; }

    // Normal windows and dialogs, in KWin's stacking order, each with
    // whether KWin would maximize it.
    std::vector<View> views() const override;
    QImage grab(const QRect& rect) const override;
    QImage grabScreen() const override;
    bool keys(const QStringList& names) const override;
    bool type(const QString& text) const override;
    // Pressed once KWin has the pointer where it was sent.
    bool click(QPoint point) const override;
    bool doubleClick(QPoint point) const override;
    // The close button of KWin's title bar, its rightmost.
    bool close(qint64 id) const override;
    void quit() override;

private:
    bool start();
    // What a script printed: the object of its one line; empty when KWin
    // did not run it in the time.
    std::optional<QJsonObject> ask(const QString& script) const;
    bool pointerAt(QPoint point) const;
    bool clickAt(QPoint point, int count) const;
    bool parkPointer() const;

    QTemporaryDir runtime;
    std::optional<VirtualDisplay> display;
    std::optional<XConnection> x;
    std::optional<Xdotool> input;
    std::optional<harness::SessionBus> bus;
    QString busName; // the test's own connection to that bus
    QProcess kwin;
    QString socket;
    QString failure;
    // The log read so far, and the next script's number.
    mutable qint64 logRead = 0;
    mutable int scripts = 0;
    // KWin names windows by UUID; the views by number, in order of first
    // sight.
    mutable std::map<QString, qint64> ids;
};
