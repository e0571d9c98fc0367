// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Lets QCOMPARE print colours and the stand-in's calls.
#pragma once

#include "Colour.h"
#include "RecordingToolkit.h"

#include <QByteArray>
#include <QTest>

// Prints a colour as "(red, green, blue)", so a failing QCOMPARE of two colours shows e.g. "(255,
// 255, 255)" rather than raw bytes.
inline char* toString(const Colour& colour)
{
    return QTest::toString(QByteArray("(") + QByteArray::number(colour.red) + ", " +
                           QByteArray::number(colour.green) + ", " +
                           QByteArray::number(colour.blue) + ")");
}

inline char* toString(RecordingToolkit::Op op)
{
    using Op = RecordingToolkit::Op;
    // Each recorded call kind prints under its enumerator's name, so a failing comparison of a
    // Call's op reads as a word, not as its position in Op.
    switch (op) {
    case Op::SetStarForeColour:
        return QTest::toString("SetStarForeColour");
    case Op::SetStarVisible:
        return QTest::toString("SetStarVisible");
    case Op::SetLabel2Caption:
        return QTest::toString("SetLabel2Caption");
    case Op::GetLabel2Caption:
        return QTest::toString("GetLabel2Caption");
    case Op::GetText2Text:
        return QTest::toString("GetText2Text");
    case Op::SetText1Text:
        return QTest::toString("SetText1Text");
    case Op::SetText1BackColour:
        return QTest::toString("SetText1BackColour");
    case Op::GetText1Left:
        return QTest::toString("GetText1Left");
    case Op::SetText1Left:
        return QTest::toString("SetText1Left");
    case Op::GetOption1Selected:
        return QTest::toString("GetOption1Selected");
    case Op::GetOption2Selected:
        return QTest::toString("GetOption2Selected");
    case Op::GetFormOuterWidth:
        return QTest::toString("GetFormOuterWidth");
    case Op::SetTimer2Interval:
        return QTest::toString("SetTimer2Interval");
    case Op::ShowMessageBox:
        return QTest::toString("ShowMessageBox");
    case Op::EndProgram:
        return QTest::toString("EndProgram");
    }
    // Reached only by a value outside the listed enumerators, such as an int cast to Op; it prints
    // that number.
    return QTest::toString(int(op));
}
