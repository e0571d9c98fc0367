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

class Sway
{
public:
    // A top-level window as the compositor shows it.
    struct View {
        qint64 id = 0; // sway's container id
        qint64 pid = 0;
        QString appId;
        QString title;
        QString shell; // "xdg_shell" for a native window
        bool focused = false;
        QRect client; // the window's inside, in screen coordinates
    };

    Sway();
    ~Sway();
    Sway(const Sway&) = delete;
    Sway& operator=(const Sway&) = delete;

    // Empty when sway is up and has a keyboard; else what went wrong.
    QString error() const { return failure; }

    // What a client of this compositor runs with: its runtime folder, its
    // socket, no X display, Qt's Wayland plugin.
    QProcessEnvironment environment() const;
    // What runs a command as the compositor's user, killed with the given
    // signal when the test ends: setpriv and its options, or nothing when we
    // are that user.
    QStringList asUser(const char* deathSignal = "KILL") const;
    // The runtime folder: sway's sockets, its log, and room for the caller's
    // files, all gone with the object.
    QString folder() const { return runtime.path(); }
    // The built program, where the compositor's user can run it.
    QString program() const { return programCopy; }

    // The views of all clients, in the order of sway's tree.
    std::vector<View> views() const;
    std::optional<View> view(qint64 id) const;
    // What the screen shows in the rectangle (screen coordinates), as sway
    // composed it; a null image when grim fails.
    QImage grab(const QRect& rect) const;
    QImage grabScreen() const;
    // Keys to the view that has the focus, pressed and released one after
    // the other (xkb names: "Tab", "space", "Return").
    bool keys(const QStringList& names) const;
    bool type(const QString& text) const;
    // The compositor's close request, as its own "kill" command (the close
    // button or keyboard short-cut of a desktop) sends it: xdg_toplevel.close.
    bool close(qint64 id) const;
    // Ends sway, as when a desktop session ends.
    void quit();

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
