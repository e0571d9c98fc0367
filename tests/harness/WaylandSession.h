// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built program on a private Wayland compositor (see Compositor.h), its
// main window up: what Session is on X, on Wayland. Boxes are the program's
// other windows (its message boxes).
#pragma once

#include "Compositor.h"
#include "Controls.h"
#include "QuizProcess.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace harness
{

class WaylandSession
{
public:
    // windowMs: how long the program may take to show its window. The
    // program is the built one unless programOptions names another; a
    // wrapper runs as the compositor's user too. Without a log of the
    // caller's, the program's output goes to the runtime folder, for
    // programOutput().
    // compositor: a name that Compositor::byName() knows.
    WaylandSession(const QString& compositor, int windowMs,
                   const QuizProcess::Options& programOptions = {});

    // Empty when the window is up; else what went wrong.
    QString error() const { return failure; }

    Compositor& compositor() { return *desktop; }
    const Compositor& compositor() const { return *desktop; }
    QuizProcess& program() { return *quiz; }
    // What the program has written to stdout and stderr so far, less the
    // Wayland protocol that a compositor may have it log (Compositor::follow).
    QByteArray programOutput() const;
    qint64 mainWindowId() const { return window.id; }
    // The main window as it is now. Its place is read afresh for every
    // picture: a compositor may place a new window after it first shows it.
    Compositor::View mainWindow() const;

    // The program's windows other than the main one.
    std::vector<Compositor::View> boxes() const;
    // Waits for a box with this title to come and take the keyboard, as the
    // program's boxes do; empty when none came in the time.
    std::optional<Compositor::View> waitForBox(const QString& title, int ms) const;
    bool waitUntilGone(qint64 view, int ms) const;
    // Keys go where the focus is: these wait for the view to have it, and
    // fail when it does not come in the time. The compositor sends the
    // keyboard's enter to the program as it gives the focus, so keys sent
    // after that reach the view.
    bool keysTo(qint64 view, const QStringList& keys, int focusMs) const;
    bool typeTo(qint64 view, const QString& text, int focusMs) const;

    QImage grabClient() const;
    QImage grabControl(ControlName control) const;

private:
    bool waitForFocus(qint64 view, int ms) const;

    std::unique_ptr<Compositor> desktop;
    std::optional<QuizProcess> quiz;
    Compositor::View window;
    QString log;
    QString failure;
};

} // namespace harness
