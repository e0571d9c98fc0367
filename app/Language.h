// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The program's languages. The window is Simplified Chinese whoever reads
// it: its texts are the quiz and are never translated, and its faces, its
// glyph forms and Qt's own texts in it (a text box's menu) follow them. The
// program's own messages (the help, a refusal, why the window cannot open, a
// missing font) are in the reader's language where the program has it.
#pragma once

#include <QString>

// A message, marked where it is written with
// QT_TRANSLATE_NOOP("quibblemoor", ...) for lupdate: in Simplified Chinese
// for a reader whose locale or LANGUAGE asks for any Chinese, otherwise as
// written, in English.
QString translated(const char* message);

// Fontconfig chooses faces for the language of the locale (LC_ALL, LC_CTYPE
// or LANG): outside a Chinese one its first CJK face is another region's,
// Japanese under C or English, where "：" and "！" sit centred and "——"
// breaks into two dashes. Told the texts' language instead, it chooses the
// default font and the fallbacks a Chinese desktop gets, so the window looks
// the same everywhere; without a Chinese face it falls back as before. Call
// it before the application is built: fontconfig and HarfBuzz read the
// language once.
void drawTextsAsSimplifiedChinese();

// The face alone does not decide the forms: each face of Noto Sans CJK holds
// every region's, and the shaping takes another region's ("locl") for the
// language of the user's locale, which Qt passes on: under zh_TW, zh_HK,
// ja_JP or ko_KR, "：" and "？" come out centred from the Simplified Chinese
// face itself. This keeps each face's own forms in every locale, whatever
// locales the system has: Qt 6.7 and later turn "locl" off in the
// application's font; an older Qt shapes in HarfBuzz's default language,
// which drawTextsAsSimplifiedChinese() takes from the C locale. Call it as
// soon as the application is built, before any control is made.
void shapeTextsAsSimplifiedChinese();

// Qt's own texts in the window (the text boxes' context menus) in
// Simplified Chinese, where Qt's translations are installed.
void translateQtsOwnTexts();

// One line on stderr naming the package to install when no installed font
// has Chinese characters, and so every text of the window would show as
// empty boxes; only on a platform that draws for a person.
void hintMissingChineseFont();
