// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Real X input (XTEST) through xdotool: the mouse and the keyboard of a
// person sitting at the display.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

using WindowId = unsigned long;

class Xdotool
{
public:
    explicit Xdotool(const QString& display) : display(display) {}

    // A click where the pointer is; a double click when count is 2.
    bool clickHere(int count = 1) const;
    // The pointer to a point of the screen, no button pressed.
    bool move(QPoint screenPoint) const;
    // A click at a point of a window, with a mouse button (1 left, 3 right,
    // 4 the wheel up), repeated as a double click when repeat is 2.
    bool click(WindowId window, QPoint point, int button = 1, int repeat = 1) const;
    bool key(const QString& keysym) const;
    bool type(const QString& text) const;

private:
    bool run(const QStringList& arguments) const;

    QString display;
};
