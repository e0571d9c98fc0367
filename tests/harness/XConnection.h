// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A connection of our own to an X server: finds top-level windows by title
// or by process, reads their geometry, grabs what the screen shows, and
// speaks to a window as a window manager would. With or without a window
// manager on the display, a window is the program's own (client) window,
// never a manager's frame. Xlib stays inside XConnection.cpp.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <string>
#include <vector>

using WindowId = unsigned long;

class XConnection
{
public:
    explicit XConnection(const QString& display);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool isOpen() const { return display != nullptr; }

    // The mapped top-level window with exactly this title; 0 when there is none.
    WindowId findWindow(const QString& title) const;
    // The mapped top-level windows of a process (by _NET_WM_PID), bottom to
    // top of the stacking order: the last is the one in front.
    std::vector<WindowId> windowsOf(qint64 pid) const;
    QString title(WindowId window) const;
    // The window's inside, in screen coordinates.
    QRect geometry(WindowId window) const;
    // The window that has the keyboard focus.
    WindowId focus() const;
    // What the screen shows in the rectangle (screen coordinates).
    QImage grab(const QRect& rect) const;
    QImage grabScreen() const;
    // The close request a window manager sends when the user closes a window:
    // a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
    void askToClose(WindowId window) const;
    // A _NET_WM_PING as a window manager sends it; true when the window's
    // program answered within the time. Only a running event loop answers.
    bool ping(WindowId window, int ms) const;
    // True once a window manager has taken the screen (owns WM_S0) and
    // manages new windows (takes their map requests).
    bool hasWindowManager() const;
    // From now on, every top-level window that maps is noted as it does.
    void watchMaps() const;
    // Waits for the next such window since watchMaps(); 0 when none mapped
    // within the time. Without a window manager on the display this is the
    // program's own window, mapped the moment its program asks.
    WindowId nextMap(int ms) const;

    // A property of 32-bit items as numbers (e.g. _MOTIF_WM_HINTS), and one
    // of atoms by their names (e.g. _NET_WM_ALLOWED_ACTIONS); empty when the
    // window lacks it.
    std::vector<long> numbers(WindowId window, const char* property) const;
    QStringList atomNames(WindowId window, const char* property) const;

    // Startup notification, the launch feedback of desktops: from
    // listenForStartup() on, the messages that programs send to the root
    // window ("new: ID=...", "remove: ID=..."). The next whole one, or empty
    // when none came within the time.
    void listenForStartup();
    QString nextStartupMessage(int ms);

private:
    std::vector<WindowId> topLevels() const;
    WindowId clientOf(WindowId frame) const;
    void sendProtocol(WindowId window, const char* protocol, unsigned long stamp) const;

    struct _XDisplay* display = nullptr;
    // Startup messages come in pieces of 20 bytes, per sending window.
    std::map<unsigned long, std::string> startupPieces;
    std::deque<QString> startupMessages;
};
