// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Startup.h"

#include "ChineseText.h"
#include "Desktop.h"
#include "Quibblemoor.h"

#include <QApplication>

#include <optional>

int runQuibblemoor(int argc, char* argv[], const StartupHooks& hooks)
{
    // Before anything can open a file.
    openStandardDescriptors();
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
    if (hooks.applicationReady) {
        hooks.applicationReady();
    }
    setDesktopIdentity();
    loadQtTranslation();
    Quibblemoor program;
    // Neither is needed for the first frame, and both would hold it back:
    // the window takes its icon a moment after it maps. The font database
    // is built by then.
    afterFirstFrame(program.window(), [] {
        setProgramIcon();
        hintMissingChineseFont();
    });
    return hooks.eventLoop ? hooks.eventLoop(program) : QApplication::exec();
}
