// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "QuickReply.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

QuickReply::QuickReply()
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool QuickReply::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show) {
        return false;
    }
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!qobject_cast<QMessageBox*>(dialog)) {
        return false;
    }
    // The dialog's own event loop starts after it is shown; answering any
    // earlier would leave that loop waiting for ever.
    const std::int64_t shownAt = monotonicNs();
    QPointer<QDialog> box(dialog);
    QMetaObject::invokeMethod(
        this,
        [this, box, shownAt] {
            if (!box) {
                return;
            }
            auto* message = qobject_cast<QMessageBox*>(box.data());
            if (message && message->defaultButton()) {
                message->defaultButton()->click();
            } else {
                box->accept();
            }
            open.push_back(monotonicNs() - shownAt);
        },
        Qt::QueuedConnection);
    return false;
}
