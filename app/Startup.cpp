// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Startup.h"

#include "CommandLine.h"
#include "DesktopIdentity.h"
#include "DisplayDiagnosis.h"
#include "Language.h"
#include "Quibblemoor.h"

#include <QApplication>
#include <QEvent>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>
#include <utility>

namespace
{

// Opens /dev/null on each of stdin, stdout and stderr that is closed, so that
// no file or connection the program opens later becomes one of them (and
// takes what is written to stderr).
void openStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // The lower ones are open by now, so open() takes this one.
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            open("/dev/null", O_RDWR);
        }
    }
}

// Runs work once from the event loop, after the window's first frame has
// been drawn and sent; never on a platform that does not draw it.
class AfterFirstFrame : public QObject
{
public:
    AfterFirstFrame(QWidget& window, std::function<void()> work) : work(std::move(work))
    {
        setParent(&window);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    work();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> work;
};

} // namespace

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
    shapeTextsAsSimplifiedChinese();
    if (hooks.applicationReady) {
        hooks.applicationReady();
    }
    setDesktopIdentity();
    translateQtsOwnTexts();
    int status = 0;
    {
        Quibblemoor program;
        // Neither is needed for the first frame, and both would hold it back
        // by some 10 ms: the window takes its icon a moment after it maps,
        // and the font database is built by then.
        new AfterFirstFrame(program.window(), [] {
            setProgramIcon();
            hintMissingChineseFont();
        });
        status = hooks.eventLoop ? hooks.eventLoop(program) : QApplication::exec();
    }
    // Qt's Wayland plugin can hang as the application is destroyed (Qt 6.4
    // and 6.8 alike): the main thread waits for the plugin's event thread to
    // end, and that thread waits for good in wl_display_read_events for a
    // read that another of Qt's threads prepared and never made (about one
    // end in twenty under sway and mutter with Qt 6.4, one in five under
    // mutter with Qt 6.8). The window is gone and nothing is left to save: on
    // Wayland the program ends here, and the compositor sees its connection
    // close.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
