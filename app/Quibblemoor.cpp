// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Quibblemoor.h"

#include <QCoreApplication>
#include <QThread>

Quibblemoor::Quibblemoor() : quiz(view)
{
    // The program ends when its window has finished, once, a box open or not:
    // the exit leaves every event loop, a box's too, and the box goes with it.
    // Qt's own quit when the last window closes would come a second time,
    // after the loop has returned, and end the next loop at once. Outside any
    // event loop (a test that drives the window by hand) there is nothing to
    // leave, and an exit would stay pending for the next loop.
    view.setAttribute(Qt::WA_QuitOnClose, false);
    QObject::connect(&view, &QtToolkit::finished, [] {
        if (QThread::currentThread()->loopLevel() > 0) {
            QCoreApplication::exit(0);
        }
    });
    quiz.Form_Load();
    view.show();
}

Quibblemoor::~Quibblemoor()
{
    view.forgetEvents();
}
