// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Real X input (XTEST) through xdotool: the mouse and the keyboard of a
// person sitting at the display.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class Xdotool
{
public:
    explicit Xdotool(const QString& display) : display(display) {}

    bool click(QPoint screenPoint) const;
    bool key(const QString& keysym) const;
    bool type(const QString& text) const;

private:
    bool run(const QStringList& arguments) const;

    QString display;
};
