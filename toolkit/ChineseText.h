// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#pragma once

// Every text of the window is Simplified Chinese, whatever language the
// desktop speaks. Fontconfig chooses faces for the language of the locale
// (LC_ALL, LC_CTYPE or LANG): outside a Chinese one its first CJK face is
// another region's, Japanese under C or English, where "：" and "！" sit
// centred and "——" breaks into two dashes. Told the texts' language
// instead, it chooses the default font and the fallbacks a Chinese desktop
// gets, so the window looks the same everywhere; without a Chinese face it
// falls back as before. Call it before the application is built:
// fontconfig reads the language once.
void drawTextsAsSimplifiedChinese();
