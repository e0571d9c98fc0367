// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "StartWatch.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

StartWatch::StartWatch() : created(monotonicNs())
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool StartWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (!shownWindow && event->type() == QEvent::Show && widget->isWindow()) {
        shown = monotonicNs();
        shownWindow = widget;
    } else if (!paintSeen && widget == shownWindow && event->type() == QEvent::Paint) {
        // The window is painted first, then its children, then the whole
        // frame is flushed, all in one go: a queued call runs after that.
        paintSeen = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                painted = monotonicNs();
                QCoreApplication::instance()->removeEventFilter(this);
                emit firstFrame();
            },
            Qt::QueuedConnection);
    }
    return false;
}
