// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "EventMark.h"

#include "Clock.h"

#include <QCoreApplication>

#include <utility>

EventMark::EventMark(QString objectName, QEvent::Type type, int occurrence)
    : name(std::move(objectName)), type(type), left(occurrence)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool EventMark::eventFilter(QObject* watched, QEvent* event)
{
    // Only events of the right type aimed at the named object decrement left, since the && stops
    // before it otherwise; with occurrence 3, the third such event sets the time.
    if (event->type() == type && watched->objectName() == name && --left == 0) {
        at = monotonicNs();
        // The filter is removed once the mark is reached, so later matching events cannot
        // overwrite at or run left below zero.
        QCoreApplication::instance()->removeEventFilter(this);
    }
    return false;
}
