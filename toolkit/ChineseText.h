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

// The face alone does not decide the forms: one face of Noto Sans CJK holds
// every region's punctuation, and the shaping picks among them by language
// ("locl"). Qt 6 does not say the language of a text to HarfBuzz, its
// shaper, which takes the C library's locale of characters (LC_CTYPE) the
// first time it shapes and keeps it: under zh_TW, zh_HK, ja_JP or ko_KR,
// "：" and "？" come out centred from the Simplified Chinese face itself.
// This shapes a first text under a Simplified Chinese locale, or under C
// (the face's own forms) where the system has none, and gives the program
// back its own locale. Call it as soon as the application is built, before
// anything is drawn or measured.
void shapeTextsAsSimplifiedChinese();
