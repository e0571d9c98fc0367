// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// openbox on a display, for as long as the object lives, and what a person
// asks of it through its title bar: close, maximize, move (through wmctrl,
// which sends the window manager the requests a pager or task bar sends).
#pragma once

#include "XConnection.h"

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

class WindowManager
{
public:
    explicit WindowManager(const QString& display);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // True once the window manager runs and manages the display's windows.
    bool isReady() const { return ready; }

    bool close(WindowId window) const;
    bool maximize(WindowId window) const;
    bool move(WindowId window, QPoint topLeft) const;

private:
    bool wmctrl(const QStringList& arguments) const;

    QString display;
    QProcess openbox;
    bool ready = false;
};
