// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A private desktop session for screen readers, for as long as the object
// lives: a session bus of its own (dbus-daemon) and the AT-SPI bus launcher on
// it, which runs the accessibility bus, where the AT-SPI registry comes up on
// the first call. While it lives it is this process's session: programs
// started afterwards and an AT-SPI client in this process meet on it, and on
// nothing of the desktop the tests happen to run in. Given an X display, the
// accessibility bus belongs to it: its registry passes that display's keys
// on to a screen reader, as on a desktop.
#pragma once

#include "SessionBus.h"

#include <QProcess>
#include <QTemporaryDir>

#include <optional>

class AccessibilityBus
{
public:
    explicit AccessibilityBus(const QString& display = {});
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // True once the launcher answers on the session bus.
    bool isReady() const { return ready; }

private:
    // The buses' sockets, and the runtime folder the programs are given.
    QTemporaryDir runtime;
    std::optional<harness::SessionBus> session;
    QProcess launcher;
    bool ready = false;
};
