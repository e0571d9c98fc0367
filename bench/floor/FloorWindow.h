// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The floor: the least a Qt Widgets program with the quiz's kind of window
// costs. One fixed 479 x 357 window, one Chinese label, and two timers of
// 400 and 1000 ms that only count.
#pragma once

#include <QWidget>

class QTimer;

class FloorWindow : public QWidget
{
    Q_OBJECT

public:
    FloorWindow();

    QTimer* fastTimer() const { return fast; }
    QTimer* slowTimer() const { return slow; }

private:
    QTimer* fast = nullptr;
    QTimer* slow = nullptr;
    long fastTicks = 0;
    long slowTicks = 0;
};
