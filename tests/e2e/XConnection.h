// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A connection of our own to an X server: finds top-level windows by title,
// reads their geometry, grabs what the screen shows, and speaks to a window
// as a window manager would. Xlib stays inside XConnection.cpp.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

using WindowId = unsigned long;

class XConnection
{
public:
    explicit XConnection(const QString& display);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool isOpen() const { return display != nullptr; }

    // The mapped top-level window with exactly this title, framed by a window
    // manager or not; 0 when there is none.
    WindowId findWindow(const QString& title) const;
    // The window's inside, in screen coordinates.
    QRect geometry(WindowId window) const;
    // What the screen shows in the rectangle (screen coordinates).
    QImage grab(const QRect& rect) const;
    QImage grabScreen() const;
    // The close request a window manager sends when the user closes a window:
    // a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
    void askToClose(WindowId window) const;

private:
    QString title(WindowId window) const;
    WindowId findBelow(WindowId parent, const QString& wanted, int levels) const;

    struct _XDisplay* display = nullptr;
};
