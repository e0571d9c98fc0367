// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "ChineseText.h"

#include <QByteArray>

void drawTextsAsSimplifiedChinese()
{
    // Fontconfig takes FC_LANG before the locale's variables.
    qputenv("FC_LANG", QByteArrayLiteral("zh-cn"));
}
