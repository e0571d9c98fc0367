// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A private Xvfb on a display number that no one else uses, for as long as the
// object lives.
#pragma once

#include <QProcess>
#include <QString>

class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not come up.
    QString name() const { return display; }

private:
    QProcess server;
    QString display;
};
