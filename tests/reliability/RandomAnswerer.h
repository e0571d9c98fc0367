// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Answers every modal box as soon as it opens, each time in a random way a
// user could: 确定, 取消, Return, Escape or the close button. Closes stray
// popup menus too. A box that does not close after repeated answers is
// counted as stuck and hidden, so that a test fails instead of hanging.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

class QWidget;

class RandomAnswerer : public QObject
{
public:
    explicit RandomAnswerer(quint64 seed);

    int opened() const { return boxesOpened; }
    int stuck() const { return boxesStuck; }

private:
    void answer();

    QRandomGenerator random;
    QTimer poll;
    QPointer<QWidget> last;
    int triesOnLast = 0;
    int boxesOpened = 0;
    int boxesStuck = 0;
};
