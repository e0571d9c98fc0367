// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Cases that several layers of the tests share, each written once. Every
// layer runs the table against its own driver: the logic against the
// recording stand-in, the real widgets offscreen, the real program on a
// private display. A layer runs the rows that its driver has a way for.
#pragma once

#include "Answer.h"
#include "QtText.h"
#include "StopCode.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace cases
{

// The box that 退出 brings, answered each way a person can: whatever the
// answer, it lands in x and the program ends, with status 0.
struct ExitAnswer {
    QByteArray name;
    Answer answer;
};

inline QList<ExitAnswer> exitAnswers()
{
    return {{"确定", Answer::OK},
            {"取消", Answer::Cancel},
            {"Enter", Answer::Enter},
            {"Escape", Answer::Escape},
            {"the close button", Answer::CloseButton}};
}

// The window system's close of the main window (its title bar, a task bar,
// the compositor), with no box open or with each of the boxes: the program
// ends at once with status 0, takes the box with it, and shows nothing more.
// endToEnd marks the rows that the real program is also closed in on a real
// display: the referee's box would hold each run for 20 s of its clock, and
// the farewell box waits for its answer as the pig's does.
enum class OpenBox { None, Pig, Referee, Farewell };

struct CloseCase {
    QByteArray name;
    OpenBox open; // the box waiting for an answer when the close comes
    bool endToEnd;
};

inline QList<CloseCase> closeCases()
{
    return {{"no box open", OpenBox::None, true},
            {"the pig's box open", OpenBox::Pig, true},
            {"the referee's box open", OpenBox::Referee, false},
            {"the farewell box open", OpenBox::Farewell, false}};
}

// Text in the small box when Talvoren指令 is pressed: only the exact code
// stops the clock (silently); anything else brings the about text. Neither
// clears the box. endToEnd marks the rows that the real program is also
// typed on a real keyboard for: a few, as each starts a program of its own.
struct StopCodeCase {
    QByteArray name;
    QString text;
    bool stops;
    bool endToEnd;
};

inline QList<StopCodeCase> stopCodeCases()
{
    const QString code = qtText(stopCode);
    QString fullWidth;
    for (const QChar c : code) {
        fullWidth += c.unicode() > 0x20 && c.unicode() < 0x7f ? QChar(c.unicode() + 0xfee0) : c;
    }
    QList<StopCodeCase> rows{{"the code", code, true, true}};
    if (code.toUpper() != code) {
        rows.append({"one letter upper-case", code.left(code.size() - 1) + code.right(1).toUpper(),
                     false, false});
        rows.append({"the code in capitals", code.toUpper(), false, true});
    }
    rows.append({{"space before", " " + code, false, false},
                 {"space after", code + " ", false, false},
                 {"tab inside", code.left(3) + "\t" + code.mid(3), false, false},
                 {"prefix", code.left(code.size() - 1), false, false},
                 {"full-width", fullWidth, false, false},
                 {"zero-width space after", code + QChar(0x200b), false, false},
                 {"empty", QString(), false, true},
                 {"32767 characters", QString(32767, QChar(u'驴')), false, false}});
    return rows;
}

} // namespace cases
