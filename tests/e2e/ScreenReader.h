// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Orca, the desktop's screen reader, for as long as the object lives: a
// session of its own, on an X display, on the accessibility bus of this
// process's session (an AccessibilityBus made with that display). It speaks
// through a speech dispatcher of its own, whose one voice writes down each
// line it is given to say, with the time, instead of sounding it: heard()
// is what reached the speech server, as the user would hear it, and when.
#pragma once

#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ScreenReader
{
public:
    struct Line {
        qint64 atMs; // when the speech server took it, ms since the epoch
        QString text;
    };

    explicit ScreenReader(const QString& display);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Empty once Orca has spoken its first words; else what went wrong.
    QString error() const { return failure; }
    // The version Orca gives, e.g. "43.1".
    QString version() const { return orcaVersion; }

    // Every line said so far, in order. The speech server hands a line over
    // in compatibility form (NFKC): "，" as ",", "？" as "?".
    QList<Line> heard();

private:
    bool startSpeech();
    bool startOrca(const QString& display);
    QProcessEnvironment environment() const;

    QTemporaryDir home;
    QProcess speech;
    QProcess orca;
    QFile spoken;
    QByteArray unread; // the last line, until it is whole
    QList<Line> lines;
    QString orcaVersion;
    QString failure;
};
