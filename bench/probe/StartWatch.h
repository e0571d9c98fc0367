// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Watches an application start: the moment its window is shown and the end
// of the window's first paint.
#pragma once

#include <QObject>

#include <cstdint>

class QWidget;

class StartWatch : public QObject
{
    Q_OBJECT

public:
    // Create it right after the QApplication, before the window: it watches
    // every event until the first frame is out.
    StartWatch();

    // The first top-level widget shown; null until then.
    QWidget* window() const { return shownWindow; }

    // Monotonic times (see Clock.h); 0 until they happen.
    std::int64_t createdAtNs() const { return created; }
    std::int64_t shownAtNs() const { return shown; }
    std::int64_t paintedAtNs() const { return painted; }

signals:
    // The window's first paint has been drawn and flushed.
    void firstFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* shownWindow = nullptr;
    bool paintSeen = false;
    std::int64_t created = 0;
    std::int64_t shown = 0;
    std::int64_t painted = 0;
};
