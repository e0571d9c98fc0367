// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The program's own messages (the help, a refusal, why the window cannot
// open, a missing font) in the reader's language. The quiz's texts are the
// program and are never translated.
#pragma once

#include <QString>

// A message, marked where it is written with
// QT_TRANSLATE_NOOP("quibblemoor", ...) for lupdate: in Simplified Chinese
// for a reader whose locale asks for Chinese, otherwise as written. The
// built-in catalogue is read the first time a message is asked for, so a
// start-up that prints nothing pays nothing for it. The environment is read
// as gettext reads it: the locale from LC_ALL, LC_MESSAGES or LANG, the first
// of them set; outside the C locale, the languages of LANGUAGE in their
// order, up to the first that the program speaks. Every Chinese locale gets
// Simplified Chinese: the program's window is written in it, and its reader
// reads it.
QString translated(const char* message);
