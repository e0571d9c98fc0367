// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A headless mutter's screen and input, as a remote desktop client has them:
// a remote desktop session (org.gnome.Mutter.RemoteDesktop) for keys and the
// pointer, with a screen cast of its monitor (org.gnome.Mutter.ScreenCast)
// that mutter streams through PipeWire; the latest picture is kept. mutter
// 50 has no nested mode, and this is how it shows its screen to another
// program. mutter ties both sessions to the D-Bus connection that made them,
// so they live as long as the object.
//
// The stream is linked to mutter's by the harness itself, through PipeWire's
// link factory: no session manager runs beside the private PipeWire.
// Built only where PipeWire's headers are (libpipewire-0.3-dev);
// available() says whether this build has it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class RemoteDesktop
{
public:
    // On mutter's session bus; the PipeWire daemon's socket (a path).
    RemoteDesktop(const QString& busAddress, const QString& pipewireSocket);
    ~RemoteDesktop();
    RemoteDesktop(const RemoteDesktop&) = delete;
    RemoteDesktop& operator=(const RemoteDesktop&) = delete;

    static bool available();

    // Empty once the first picture has come; else what went wrong.
    QString error() const { return failure; }
    // The last picture mutter streamed: its monitor's whole screen.
    QImage screen() const;

    // Keys by their xkb names, pressed and released one after the other;
    // "alt+F4" holds the first while it presses the second.
    bool keys(const QStringList& names) const;
    bool type(const QString& text) const;
    bool move(QPoint point) const;
    bool clickHere(int count = 1) const;

private:
    bool start(const QString& busAddress, const QString& pipewireSocket);
    bool keysym(unsigned keysym, bool pressed) const;

    struct Stream;
    std::unique_ptr<Stream> stream;
    QString busName;
    QString remoteSession;
    QString castStream;
    QString failure;
};
