// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "ChineseText.h"
#include "Desktop.h"
#include "Quibblemoor.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The window takes no arguments; --help and --version only print.
    if (const std::optional<int> status = answerCommandLine(argc, argv)) {
        return *status;
    }
    // Qt sees the program's name alone, so none of its own options is taken:
    // Qt is configured through its environment variables.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    drawTextsAsSimplifiedChinese();
    std::optional<QApplication> app;
    openDisplayOrExit(app, qtArgc, qtArgv);
    setDesktopIdentity();
    hintMissingChineseFont();
    loadQtTranslation();
    Quibblemoor program;
    return app->exec();
}
