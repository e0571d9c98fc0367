// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The program's texts (the layout table, Texts.h, the stop code) are UTF-8;
// Qt's are QString. The one conversion, for the window and for the tests
// that compare what they see with the program's own texts.
#pragma once

#include <QString>

#include <string_view>

inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
