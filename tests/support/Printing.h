// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Lets QCOMPARE print colours.
#pragma once

#include "Colour.h"

#include <QByteArray>
#include <QTest>

inline char* toString(const Colour& colour)
{
    return QTest::toString(QByteArray("(") + QByteArray::number(colour.red) + ", " +
                           QByteArray::number(colour.green) + ", " +
                           QByteArray::number(colour.blue) + ")");
}
