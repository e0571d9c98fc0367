// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A private session bus for as long as the object lives: a dbus-daemon of
// its own, as a desktop's session bus, starting no services (whatever a
// test needs on it, it starts itself), its socket in a folder of the
// caller's. What a screen reader, an input method or a compositor meets
// the program on, and nothing of the desktop the tests happen to run in.
#pragma once

#include <QProcess>
#include <QString>

namespace harness
{

class SessionBus
{
public:
    explicit SessionBus(const QString& folder);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // For DBUS_SESSION_BUS_ADDRESS; empty when the bus did not start.
    QString address() const { return busAddress; }

private:
    QProcess daemon;
    QString busAddress;
};

} // namespace harness
