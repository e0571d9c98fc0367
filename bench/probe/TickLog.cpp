// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "TickLog.h"

#include "Clock.h"

#include <QEvent>
#include <QTimer>

TickLog::TickLog(QTimer* timer) : QObject(timer)
{
    ticks.reserve(1024);
    timer->installEventFilter(this);
}

// A QTimer ticks by receiving a timer event, which it turns into timeout().
bool TickLog::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Timer) {
        ticks.push_back(monotonicNs());
        emit ticked(int(ticks.size()));
    }
    return false;
}
