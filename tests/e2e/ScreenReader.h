// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Orca, the desktop's screen reader, for as long as the object lives: on an X
// display, on the accessibility bus of this process's session (an
// AccessibilityBus made with that display), speaking through a speech
// dispatcher of its own whose one voice is silent, so that no sound card is
// needed. Orca writes every line it speaks into its debug log; heard() reads
// them from there, as the user would hear them.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ScreenReader
{
public:
    explicit ScreenReader(const QString& display);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Empty once Orca has spoken its first words; else what went wrong.
    QString error() const { return failure; }
    // The version Orca gives, e.g. "43.1".
    QString version() const { return orcaVersion; }

    // Every line spoken so far, in order.
    QStringList heard();

    // Keeps Orca's whole log (where it was, what it did and why) once the
    // object is gone; returns its path.
    QString keepLog();

private:
    bool startSpeech();
    bool startOrca(const QString& display);
    QProcessEnvironment environment() const;

    QTemporaryDir home;
    QProcess speech;
    QProcess orca;
    QFile log;
    QByteArray unread; // the log's last line, until it is whole
    QStringList lines;
    QString orcaVersion;
    QString failure;
};
