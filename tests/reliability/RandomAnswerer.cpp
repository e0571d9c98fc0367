// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "RandomAnswerer.h"

#include "BoxAnswerer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// A 1 ms timer fires from every event loop, including the nested loop a modal box runs, so answer
// gets a turn while each box is open.
RandomAnswerer::RandomAnswerer(quint64 seed) : random(seed)
{
    connect(&poll, &QTimer::timeout, this, &RandomAnswerer::answer);
    poll.start(1);
}

void RandomAnswerer::answer()
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    auto* box = openBox();
    if (!box || !box->isVisible()) {
        return;
    }
    // If the same box is still open after 101 answers, it is hidden and counted as stuck.
    if (box == last) {
        if (++triesOnLast > 100) {
            ++boxesStuck;
            box->hide();
            return;
        }
    } else {
        last = box;
        triesOnLast = 0;
        ++boxesOpened;
    }
    // Each of the five answers has an equal chance. A box that lacks a default or escape button
    // gets no answer on that turn.
    switch (random.bounded(5)) {
    case 0:
        if (QAbstractButton* ok = box->defaultButton()) {
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        break;
    case 1:
        if (QAbstractButton* cancel = box->escapeButton()) {
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
        break;
    case 2:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case 3:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    default:
        box->close();
        break;
    }
}
