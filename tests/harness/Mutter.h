// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A private GNOME desktop's compositor for as long as the object lives:
// mutter as a Wayland compositor without Xwayland, nested in a private Xvfb
// (it draws its screen as a window there), on a session bus and a runtime
// folder of its own. Pictures are taken from the Xvfb, keys and the mouse
// come from xdotool there, as they would from a person at the outer screen.
// A mutter that has no nested mode (50 and later; its --help tells) runs
// headless on a virtual monitor instead, with no GPU and no seat, and is
// seen and driven as a remote desktop client sees and drives it
// (RemoteDesktop.h).
//
// mutter has no IPC that lists windows: views() takes the program's windows,
// their titles and app ids and which one has the keyboard from the program's
// own side of the Wayland protocol (ClientProtocol.h; follow()). Where the
// main window is comes from the picture: while it is the program's only
// window, the part of the screen that is not mutter's empty desktop, once
// that has the size the program draws the window at and shows alike twice;
// while a box is open, where it was last. A box's place is not known. mutter offers no server-side
// title bars, so Qt draws one on every window (clientDecorated()).
//
// mutter runs as root (unlike sway), so there is no user to switch to.
#pragma once

#include "ClientProtocol.h"
#include "Compositor.h"
#include "RemoteDesktop.h"
#include "SessionBus.h"
#include "VirtualDisplay.h"
#include "XConnection.h"
#include "Xdotool.h"

#include <QProcess>
#include <QTemporaryDir>

#include <optional>

class Mutter : public Compositor
{
public:
    Mutter();
    ~Mutter() override;
    Mutter(const Mutter&) = delete;
    Mutter& operator=(const Mutter&) = delete;

    // Whether this machine's mutter lists the option in its --help: mutter
    // 50 has no --nested and no --x11 (GNOME 49 dropped its X11 session).
    static bool offers(const QString& option);

    QString error() const override { return failure; }
    QProcessEnvironment environment() const override;
    QStringList asUser(const char*) const override { return {}; }
    QString folder() const override { return runtime.path(); }
    QString program() const override;
    void follow(qint64 pid, const QString& log) override;
    bool clientDecorated() const override { return true; }

    std::vector<View> views() const override;
    QImage grab(const QRect& rect) const override;
    QImage grabScreen() const override;
    bool keys(const QStringList& names) const override;
    bool type(const QString& text) const override;
    bool click(QPoint point) const override;
    // Alt+F4, mutter's close, for the view that has the focus; the main
    // window without it is closed from its title bar's close button (Qt's).
    bool close(qint64 id) const override;
    void quit() override;

private:
    bool tapsAreTaps() const;
    bool start();
    // The pointer waits in the screen's corner, away from the windows: it
    // keeps the X focus on mutter's window and out of the pictures.
    bool parkPointer() const;

    QTemporaryDir runtime;
    std::optional<VirtualDisplay> display;
    std::optional<XConnection> x;
    std::optional<Xdotool> input;
    std::optional<harness::SessionBus> bus;
    // Headless: a PipeWire for its screen cast, and the remote desktop.
    bool headless = false;
    QProcess pipewire;
    std::optional<RemoteDesktop> remote;
    QProcess mutter;
    QString busAddress;
    QString socket;
    QImage desktop; // the empty desktop, to tell the windows from
    qint64 client = 0;
    mutable std::optional<harness::ClientProtocol> protocol;
    // The main window's frame as last seen alone, and the last look at it.
    mutable QRect mainFrame;
    mutable QRect lastSeen;
    QString failure;
};
