// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A Chinese input method as people type with, for as long as the object
// lives: fcitx5 on an X display, on a session bus of its own, with a
// configuration of its own in a private home (keyboard-us and pinyin in one
// group, pinyin the one switched to), so that no user's settings are read or
// written. While it lives it is this process's session bus and Qt's input
// method: programs started afterwards type through it. A new input context
// starts switched off (keyboard-us), as on a desktop; activate() switches
// the focused one to pinyin.
#pragma once

#include "SessionBus.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

class InputMethod
{
public:
    // What this machine lacks to run it (fcitx5, its pinyin, its Qt 6
    // module), or empty.
    static QString missing();

    explicit InputMethod(const QString& display);
    ~InputMethod();
    InputMethod(const InputMethod&) = delete;
    InputMethod& operator=(const InputMethod&) = delete;

    // Empty once fcitx5 answers on the bus; else what went wrong.
    QString error() const { return failure; }

    // Whether an input context has the focus and is switched on, and to which
    // input method ("pinyin"), as fcitx5 itself tells.
    bool focusedActive() const;
    bool focusedInactive() const;
    QString current() const;
    // Switches the focused input context on: to pinyin.
    void activate() const;

private:
    int state() const;

    QTemporaryDir home;
    std::optional<harness::SessionBus> bus;
    QProcess fcitx;
    QString address;
    QString failure;
};
