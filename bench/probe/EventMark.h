// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The time at which one object of the application receives one kind of
// event for the n-th time: a way to see a moment inside a program from
// outside it.
#pragma once

#include <QEvent>
#include <QObject>
#include <QString>

#include <cstdint>

class EventMark : public QObject
{
    Q_OBJECT

public:
    // Create it before the object exists; it watches the whole application
    // until the mark is reached.
    EventMark(QString objectName, QEvent::Type type, int occurrence);

    // Monotonic time (see Clock.h); 0 until reached.
    std::int64_t atNs() const { return at; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString name;
    QEvent::Type type;
    int left;
    std::int64_t at = 0;
};
