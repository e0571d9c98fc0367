// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Quibblemoor.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

Quibblemoor::Quibblemoor() : quiz(view)
{
    quiz.Form_Load();
    view.show();
}

void loadQtTranslation()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}
