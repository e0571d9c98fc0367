// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Session.h"

#include "Layout.h"
#include "ProcessMemory.h"
#include "QtText.h"
#include "Wait.h"

#include <algorithm>

namespace harness
{

bool answerBox(const XConnection& x, const Xdotool& input, WindowId box, cases::Answer how,
               int focusMs)
{
    // Enter and Escape share one path, a key sent once the box has focus; any other answer has no
    // driver and returns false at once.
    switch (how) {
    case cases::Answer::CloseButton:
        x.askToClose(box);
        return true;
    case cases::Answer::Enter:
    case cases::Answer::Escape:
        // The && stops a key from being sent when focus never reached the box, so a keystroke
        // cannot land in some other window.
        return within(focusMs, [&] { return x.focus() == box; }) &&
               input.key(how == cases::Answer::Enter ? QStringLiteral("Return")
                                                     : QStringLiteral("Escape"));
    default:
        return false;
    }
}

Session::Session(const VirtualDisplay::Options& displayOptions,
                 const QuizProcess::Options& programOptions, int windowMs)
    : ownDisplay(std::in_place, displayOptions), name(ownDisplay->name()), connection(name),
      xdotool(name)
{
    // An empty name means the display never came up, so the program is not started and failure
    // takes the display's own error.
    if (name.isEmpty()) {
        failure = ownDisplay->error();
        return;
    }
    start(programOptions, windowMs);
}

Session::Session(const QString& display, const QuizProcess::Options& programOptions, int windowMs)
    : name(display), connection(name), xdotool(name)
{
    start(programOptions, windowMs);
}

void Session::start(const QuizProcess::Options& programOptions, int windowMs)
{
    quiz.emplace(name, programOptions);
    const QString title = qtText(layout::form1.caption);
    // On a display that turns us away too, there is no window to look for.
    within(windowMs, [&] {
        // When several windows carry the title, the last one in the list wins.
        for (const WindowId w :
             connection.isOpen() ? connection.windowsOf(quiz->pid()) : std::vector<WindowId>{}) {
            if (connection.title(w) == title) {
                window = w;
            }
        }
        // Stops waiting early once the program has exited, so a crash is not mistaken for a slow
        // window.
        return window != 0 || !quiz->isRunning();
    });
    if (!window) {
        failure = quiz->isRunning()
                      ? QStringLiteral("the window did not appear")
                      : QStringLiteral("the program ended before its window appeared");
    }
}

std::vector<WindowId> Session::boxes() const
{
    std::vector<WindowId> list = connection.windowsOf(quiz->pid());
    // The list is the program's windows in windowsOf's order with the main window taken out.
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
    // The assignment inside the lambda leaves box at the last value found, which is 0 on timeout.
    within(ms, [&] { return (box = frontBox()) != 0; });
    return box;
}

WindowId Session::waitForBox(const QString& title, int ms) const
{
    WindowId box = 0;
    within(ms, [&] {
        for (const WindowId w : boxes()) {
            if (connection.title(w) == title) {
                box = w;
            }
        }
        return box != 0;
    });
    return box;
}

bool Session::showsMainWindow() const
{
    const std::vector<WindowId> list = connection.windowsOf(quiz->pid());
    // The main window counts as shown while X still lists it among the process's windows.
    return std::ranges::find(list, window) != list.end();
}

bool Session::waitUntilGone(WindowId box, int ms) const
{
    return within(ms, [&] {
        const std::vector<WindowId> list = boxes();
        return std::ranges::find(list, box) == list.end();
    });
}

QRect Session::client() const
{
    return connection.geometry(window);
}

bool Session::press(ControlName control) const
{
    // controlRect is relative to the window, so its centre is given with the window for xdotool to
    // place.
    return xdotool.click(window, controlRect(control).center());
}

bool Session::settle(int ms) const
{
    // The second ping is sent only after the first succeeds, and each may take up to ms, so this
    // can last about twice ms.
    return connection.ping(window, ms) && connection.ping(window, ms);
}

QImage Session::grabClient() const
{
    return connection.grab(client());
}

QImage Session::grabControl(ControlName control) const
{
    // controlRect is relative to the client area; shifting it by client's top left gives screen
    // coordinates for the grab.
    return connection.grab(controlRect(control).translated(client().topLeft()));
}

std::optional<long> Session::residentKiB() const
{
    // Qualified so it calls the free function of the same name, not this member.
    return harness::residentKiB(quiz->pid());
}

} // namespace harness
