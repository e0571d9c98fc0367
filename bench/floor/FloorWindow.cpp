// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "FloorWindow.h"

#include <QLabel>
#include <QTimer>

FloorWindow::FloorWindow()
{
    setWindowTitle(QStringLiteral("Floor"));
    setFixedSize(479, 357);
    auto* label = new QLabel(QStringLiteral("谁会赢？"), this);
    label->move(40, 30);

    // The same kind of timer as the quiz's, so that both wake alike.
    fast = new QTimer(this);
    fast->setTimerType(Qt::PreciseTimer);
    connect(fast, &QTimer::timeout, this, [this] { ++fastTicks; });
    fast->start(400);
    slow = new QTimer(this);
    slow->setTimerType(Qt::PreciseTimer);
    connect(slow, &QTimer::timeout, this, [this] { ++slowTicks; });
    slow->start(1000);
}
