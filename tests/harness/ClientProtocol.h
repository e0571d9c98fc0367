// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A Wayland client's side of its talk with the compositor, as libwayland
// writes it to the client's stderr when WAYLAND_DEBUG=1 (or "client"): the
// top-level windows that the client made (xdg_toplevel) with the titles and
// app ids it gave them and the sizes it draws them at, and which of its
// surfaces has the keyboard (wl_keyboard.enter and leave), and how often the
// pointer has come over one of them (wl_pointer.enter). For a compositor
// that lists no windows (mutter): the client sent and heard all this itself.
//
// The log is read as it grows; only whole lines count. libwayland writes each
// of its lines at once (it forms it aside first), so the lines of Qt's
// threads and the program's own do not run into each other.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QString>

#include <vector>

namespace harness
{

class ClientProtocol
{
public:
    struct Toplevel {
        qint64 serial = 0;      // 1 for the first the client made, and on
        quint32 object = 0;     // the xdg_toplevel's id in the client
        quint32 xdgSurface = 0; // its xdg_surface's id in the client
        quint32 surface = 0;    // its wl_surface's id in the client
        // The size the client gives its window (set_window_geometry): what it
        // draws, with a title bar of its own if it draws one.
        QSize size;
        QString title;
        QString appId;
    };

    explicit ClientProtocol(const QString& log) : path(log) {}

    // Reads what the client has written since the last call.
    void update();
    // The top-level windows that the client has not destroyed, the oldest
    // first.
    const std::vector<Toplevel>& toplevels() const { return living; }
    // The wl_surface with the keyboard focus; 0 for none.
    quint32 keyboardFocus() const { return focus; }
    // How many times the pointer has come over one of its surfaces.
    int pointerEntries() const { return entries; }
    // Whether the compositor has told it to repeat a key that is held down.
    bool repeatsKeys() const { return repeating; }

    // Whether a line of the client's output is libwayland's, not the
    // client's own.
    static bool isProtocolLine(QByteArrayView line);
    // The client's output without libwayland's lines.
    static QByteArray withoutProtocol(const QByteArray& output);

private:
    void read(QByteArrayView line);

    QString path;
    qint64 offset = 0;
    QByteArray partial;
    std::vector<Toplevel> living;
    // xdg_surface -> wl_surface, for get_toplevel.
    std::vector<std::pair<quint32, quint32>> xdgSurfaces;
    quint32 focus = 0;
    int entries = 0;
    bool repeating = false;
    qint64 made = 0;
};

} // namespace harness
