// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The wall time of every tick of one timer, taken as the tick is delivered,
// before any of the timer's own handlers run.
#pragma once

#include <QObject>

#include <cstdint>
#include <vector>

class QTimer;

class TickLog : public QObject
{
    Q_OBJECT

public:
    explicit TickLog(QTimer* timer);

    // Monotonic times (see Clock.h), one per tick so far.
    const std::vector<std::int64_t>& times() const { return ticks; }

signals:
    // Emitted before the timer's handlers run: connect with a queued
    // connection to act after them.
    void ticked(int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::int64_t> ticks;
};
