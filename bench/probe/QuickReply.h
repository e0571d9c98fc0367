// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Answers every message box of the application as soon as it is up, with
// its default button, as a user who presses Enter at once would.
#pragma once

#include <QObject>

#include <cstdint>
#include <vector>

class QuickReply : public QObject
{
    Q_OBJECT

public:
    QuickReply();

    // How long each dialog stayed up, shown to answered, in nanoseconds.
    const std::vector<std::int64_t>& openTimes() const { return open; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::int64_t> open;
};
