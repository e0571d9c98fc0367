// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "TerminalText.h"

#include <QList>

QString terminalText(const QString& original, qsizetype longest)
{
    QString text;
    // Working in code points keeps or escapes a surrogate pair as one character.
    for (const char32_t c : original.toUcs4()) {
        QString piece;
        if (c == U'\\') {
            piece = QStringLiteral("\\\\");
        } else if (QChar::isPrint(c)) {
            piece = QString::fromUcs4(&c, 1);
        } else if (c < 0x100) {
            piece = QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        } else {
            piece = QStringLiteral("\\u{%1}").arg(uint(c), 0, 16);
        }
        // Pieces are never split and "..." comes after the cut, so longest 4 on "abcdef" gives
        // "abcd...", seven characters; a negative longest never cuts.
        if (longest >= 0 && text.size() + piece.size() > longest) {
            text += QStringLiteral("...");
            break;
        }
        text += piece;
    }
    return text;
}
