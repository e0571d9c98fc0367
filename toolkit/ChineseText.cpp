// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "ChineseText.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextLayout>

#include <clocale>

void drawTextsAsSimplifiedChinese()
{
    // Fontconfig takes FC_LANG before the locale's variables.
    qputenv("FC_LANG", QByteArrayLiteral("zh-cn"));
}

void shapeTextsAsSimplifiedChinese()
{
    const QByteArray own = std::setlocale(LC_CTYPE, nullptr);
    // HarfBuzz reads the language from the locale's name: "zh_CN" or "zh_SG"
    // in any encoding is Simplified Chinese.
    bool chinese = false;
    for (const char* name : {"zh_CN.UTF-8", "zh_CN.utf8", "zh_CN.GB18030", "zh_CN.GBK", "zh_CN",
                             "zh_SG.UTF-8", "zh_SG.utf8", "zh_SG"}) {
        if (std::setlocale(LC_CTYPE, name) != nullptr) {
            chinese = true;
            break;
        }
    }
    if (!chinese) {
        std::setlocale(LC_CTYPE, "C");
    }
    // Laid out and asked for its glyphs, a text is shaped.
    QTextLayout first(QStringLiteral("，"), QGuiApplication::font());
    first.beginLayout();
    first.createLine();
    first.endLayout();
    first.glyphRuns();
    std::setlocale(LC_CTYPE, own.constData());
}
