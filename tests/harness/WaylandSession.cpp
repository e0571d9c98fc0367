// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "WaylandSession.h"

#include "ClientProtocol.h"
#include "Layout.h"
#include "QtText.h"
#include "Wait.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace harness
{

// Starts the program on the named compositor, as the compositor's user and with its environment,
// then polls the compositor's views until one from the program's pid carries the main form's
// caption, or the program ends. The other methods work from that view's id and pid: they re-read
// views from the compositor, wait for focus before sending keys, and grab pictures relative to the
// main window's client area as it is now.
WaylandSession::WaylandSession(const QString& compositorName, int windowMs,
                               const QuizProcess::Options& programOptions)
    : desktop(Compositor::byName(compositorName))
{
    if (!desktop) {
        failure = QStringLiteral("no compositor called %1").arg(compositorName);
        return;
    }
    const Compositor& compositor = *desktop;
    if (!compositor.error().isEmpty()) {
        failure = compositor.error();
        return;
    }
    QuizProcess::Options options = programOptions;
    // The compositor's user prefix goes in front of any caller wrapper, so that the wrapper runs
    // as that user too and in turn starts the program.
    options.wrapper = compositor.asUser() + options.wrapper;
    if (options.program.isEmpty()) {
        options.program = compositor.program();
    }
    if (options.log.isEmpty()) {
        options.log = QDir(compositor.folder()).filePath(QStringLiteral("program.log"));
    }
    // Kept whether the caller named the log or not, so that programOutput() reads the file the
    // program actually writes.
    log = options.log;
    quiz.emplace(compositor.environment(), options);
    desktop->follow(quiz->pid(), log);
    const QString title = qtText(layout::form1.caption);
    // Ends early when the program exits, so that a crash at start-up is reported at once rather
    // than after windowMs.
    within(windowMs, [&] {
        for (const Compositor::View& v : compositor.views()) {
            if (v.pid == quiz->pid() && v.title == title) {
                window = v;
                break;
            }
        }
        // A nonzero id marks a match; the check below uses it to choose between "did not appear"
        // and "ended before".
        return window.id != 0 || !quiz->isRunning();
    });
    if (!window.id) {
        failure = quiz->isRunning()
                      ? QStringLiteral("the window did not appear")
                      : QStringLiteral("the program ended before its window appeared");
    }
}

QByteArray WaylandSession::programOutput() const
{
    QFile file(log);
    return file.open(QIODevice::ReadOnly) ? ClientProtocol::withoutProtocol(file.readAll())
                                          : QByteArray();
}

Compositor::View WaylandSession::mainWindow() const
{
    // Falls back to the view as first seen when the compositor no longer lists it.
    return desktop->view(window.id).value_or(window);
}

std::vector<Compositor::View> WaylandSession::boxes() const
{
    std::vector<Compositor::View> list = desktop->views();
    // Keeps only the program's own views, less the main window.
    std::erase_if(
        list, [&](const Compositor::View& v) { return v.pid != quiz->pid() || v.id == window.id; });
    return list;
}

std::optional<Compositor::View> WaylandSession::waitForBox(const QString& title, int ms) const
{
    std::optional<Compositor::View> box;
    within(ms, [&] {
        for (const Compositor::View& v : boxes()) {
            // Only a focused box counts, since keys go where the focus is; if several match, the
            // last one in sway's order wins.
            if (v.title == title && v.focused) {
                box = v;
            }
        }
        return box.has_value();
    });
    return box;
}

bool WaylandSession::waitUntilGone(qint64 view, int ms) const
{
    // Done once the compositor no longer lists the view.
    return within(ms, [&] { return !desktop->view(view); });
}

bool WaylandSession::waitForFocus(qint64 view, int ms) const
{
    return within(ms, [&] {
        const auto v = desktop->view(view);
        return v && v->focused;
    });
}

bool WaylandSession::keysTo(qint64 view, const QStringList& keys, int focusMs) const
{
    // No keys are sent unless the focus came in time.
    return waitForFocus(view, focusMs) && desktop->keys(keys);
}

bool WaylandSession::typeTo(qint64 view, const QString& text, int focusMs) const
{
    return waitForFocus(view, focusMs) && desktop->type(text);
}

QImage WaylandSession::grabClient() const
{
    return desktop->grab(mainWindow().client);
}

QImage WaylandSession::grabControl(ControlName control) const
{
    // Control rectangles are relative to the client area: a control at (10,20) with the client at
    // (100,50) is grabbed from (110,70).
    return desktop->grab(controlRect(control).translated(mainWindow().client.topLeft()));
}

} // namespace harness
