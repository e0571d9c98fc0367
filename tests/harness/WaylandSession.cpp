// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "WaylandSession.h"

#include "Layout.h"
#include "QtText.h"
#include "Wait.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace harness
{

WaylandSession::WaylandSession(int windowMs, const QuizProcess::Options& programOptions)
{
    if (!sway.error().isEmpty()) {
        failure = sway.error();
        return;
    }
    QuizProcess::Options options = programOptions;
    options.wrapper = sway.asUser() + options.wrapper;
    if (options.program.isEmpty()) {
        options.program = sway.program();
    }
    if (options.log.isEmpty()) {
        options.log = QDir(sway.folder()).filePath(QStringLiteral("program.log"));
    }
    log = options.log;
    quiz.emplace(sway.environment(), options);
    const QString title = qtText(layout::form1.caption);
    within(windowMs, [&] {
        for (const Sway::View& v : sway.views()) {
            if (v.pid == quiz->pid() && v.title == title) {
                window = v;
            }
        }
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
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Sway::View WaylandSession::mainWindow() const
{
    return sway.view(window.id).value_or(window);
}

std::vector<Sway::View> WaylandSession::boxes() const
{
    std::vector<Sway::View> list = sway.views();
    std::erase_if(
        list, [this](const Sway::View& v) { return v.pid != quiz->pid() || v.id == window.id; });
    return list;
}

std::optional<Sway::View> WaylandSession::waitForBox(const QString& title, int ms) const
{
    std::optional<Sway::View> box;
    within(ms, [&] {
        for (const Sway::View& v : boxes()) {
            if (v.title == title) {
                box = v;
            }
        }
        return box.has_value();
    });
    return box;
}

bool WaylandSession::waitUntilGone(qint64 view, int ms) const
{
    return within(ms, [&] { return !sway.view(view); });
}

bool WaylandSession::waitForFocus(qint64 view, int ms) const
{
    return within(ms, [&] {
        const auto v = sway.view(view);
        return v && v->focused;
    });
}

bool WaylandSession::keysTo(qint64 view, const QStringList& keys, int focusMs) const
{
    return waitForFocus(view, focusMs) && sway.keys(keys);
}

bool WaylandSession::typeTo(qint64 view, const QString& text, int focusMs) const
{
    return waitForFocus(view, focusMs) && sway.type(text);
}

QImage WaylandSession::grabClient() const
{
    return sway.grab(mainWindow().client);
}

QImage WaylandSession::grabControl(ControlName control) const
{
    return sway.grab(controlRect(control).translated(mainWindow().client.topLeft()));
}

} // namespace harness
