// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Session.h"

#include "Layout.h"
#include "QtText.h"
#include "Wait.h"

#include <QFile>

#include <algorithm>

namespace harness
{

bool answerBox(const XConnection& x, const Xdotool& input, WindowId box, cases::Answer how,
               int focusMs)
{
    switch (how) {
    case cases::Answer::CloseButton:
        x.askToClose(box);
        return true;
    case cases::Answer::Enter:
    case cases::Answer::Escape:
        return within(focusMs, [&] { return x.focus() == box; }) &&
               input.key(how == cases::Answer::Enter ? QStringLiteral("Return")
                                                     : QStringLiteral("Escape"));
    default:
        return false;
    }
}

Session::Session(const VirtualDisplay::Options& displayOptions,
                 const QuizProcess::Options& programOptions, int windowMs)
    : display(displayOptions), connection(display.name()), xdotool(display.name())
{
    if (display.name().isEmpty()) {
        failure = display.error();
        return;
    }
    quiz.emplace(display.name(), programOptions);
    const QString title = qtText(layout::form1.caption);
    // On a display that turns us away too, there is no window to look for.
    within(windowMs, [&] {
        for (const WindowId w :
             connection.isOpen() ? connection.windowsOf(quiz->pid()) : std::vector<WindowId>{}) {
            if (connection.title(w) == title) {
                window = w;
            }
        }
        return window != 0 || !quiz->isRunning();
    });
    if (!window) {
        failure = quiz->isRunning()
                      ? QStringLiteral("the window did not appear")
                      : QStringLiteral("the program ended before its window appeared");
        return;
    }
    clientRect = connection.geometry(window);
}

std::vector<WindowId> Session::boxes() const
{
    std::vector<WindowId> list = connection.windowsOf(quiz->pid());
    std::erase(list, window);
    return list;
}

WindowId Session::frontBox() const
{
    const std::vector<WindowId> list = boxes();
    return list.empty() ? 0 : list.back();
}

WindowId Session::waitForBox(int ms) const
{
    WindowId box = 0;
    within(ms, [&] { return (box = frontBox()) != 0; });
    return box;
}

bool Session::waitUntilGone(WindowId box, int ms) const
{
    return within(ms, [&] {
        const std::vector<WindowId> list = boxes();
        return std::ranges::find(list, box) == list.end();
    });
}

bool Session::press(ControlName control) const
{
    return xdotool.click(window, controlRect(control).center());
}

std::optional<long> Session::residentKiB() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(quiz->pid()));
    if (!status.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return std::nullopt;
}

} // namespace harness
