// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The program's own texts (UTF-8 in the layout table and the quiz) as the
// drivers compare them with what the screen and the window system report.
#pragma once

#include <QString>

#include <string_view>

namespace harness
{

inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace harness
