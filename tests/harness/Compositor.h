// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A private Wayland desktop for as long as the object lives, on a runtime
// folder of its own, without Xwayland: what the Wayland tests ask of it,
// whichever compositor it is (Sway.h, Mutter.h, KWin.h). byName() makes
// one.
//
// Every process started for it dies with the test, also when it crashes or
// is killed on a time-out.
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class Compositor
{
public:
    // The screen of mutter and KWin as the harness starts them: room for the
    // main window and its boxes side by side.
    static constexpr QSize screenSize{1000, 740};

    // A top-level window as the compositor shows it.
    struct View {
        qint64 id = 0;
        qint64 pid = 0;
        QString appId;
        QString title;
        QString shell; // "xdg_shell" for a native window
        bool focused = false;
        QRect client; // the window's inside, in screen coordinates
        QRect frame;  // the inside and its title bar, if any
        // Whether the compositor would maximize it, where it tells (KWin).
        std::optional<bool> maximizable;
    };

    // "sway", "mutter" or "kwin"; null for another name.
    static std::unique_ptr<Compositor> byName(const QString& name);
    // What this machine lacks to run the compositor of that name, for a
    // skip: empty when it has everything.
    static QString lacking(const QString& name);

    virtual ~Compositor() = default;

    // Empty when the compositor is up and has a keyboard; else what went wrong.
    virtual QString error() const = 0;
    // What a client of this compositor runs with: its runtime folder, its
    // socket, no X display, Qt's Wayland plugin.
    virtual QProcessEnvironment environment() const = 0;
    // What runs a command as the compositor's user: setpriv and its options,
    // or nothing when that is us.
    virtual QStringList asUser(const char* deathSignal = "KILL") const = 0;
    // The runtime folder, gone with the object.
    virtual QString folder() const = 0;
    // The built program, where the compositor's user can run it.
    virtual QString program() const = 0;

    // The client started in environment(), and the file its stderr goes
    // to. A compositor that lists no windows (mutter) learns the client's
    // from the client's own side of the protocol, which environment() has
    // it write there (WAYLAND_DEBUG); one that lists them (sway) needs not.
    virtual void follow(qint64 pid, const QString& log)
    {
        Q_UNUSED(pid);
        Q_UNUSED(log);
    }
    // Whether Qt draws the title bars (no server-side decorations): then
    // View::frame holds one, with Qt's buttons.
    virtual bool clientDecorated() const = 0;

    // The views of all clients, the older ones first, each with its process,
    // title and app id, and whether it has the keyboard.
    virtual std::vector<View> views() const = 0;
    std::optional<View> view(qint64 id) const;
    // What the screen shows in the rectangle (screen coordinates); a null
    // image when the picture cannot be taken.
    virtual QImage grab(const QRect& rect) const = 0;
    virtual QImage grabScreen() const = 0;
    // Keys to the view that has the focus, pressed and released one after
    // the other (xkb names: "Tab", "space", "Return").
    virtual bool keys(const QStringList& names) const = 0;
    virtual bool type(const QString& text) const = 0;
    // A left click at a point of the screen; false where there is no
    // pointer.
    virtual bool click(QPoint point) const = 0;
    // A double click, where there is a pointer that does them (KWin).
    virtual bool doubleClick(QPoint) const { return false; }
    // The compositor's close request, what a desktop's close button or
    // short-cut sends: xdg_toplevel.close.
    virtual bool close(qint64 id) const = 0;
    // Ends the compositor, as when a desktop session ends.
    virtual void quit() = 0;
};
