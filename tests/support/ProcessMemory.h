// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A process's memory as the kernel counts it. Needs Qt Core alone, so a test
// of the program's own process can read it as well as the harness.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace harness
{

// The resident memory (VmRSS) of a process, in KiB; empty once it has gone.
inline std::optional<long> residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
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
