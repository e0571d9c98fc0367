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

// AddressSanitizer checks for leaks in exit(); where the program ends without exit(), it runs the
// check itself.
#if defined(__SANITIZE_ADDRESS__)
#define QUIBBLEMOOR_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIBBLEMOOR_LEAK_CHECK 1
#endif
#endif
#ifdef QUIBBLEMOOR_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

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
    // Qt's Wayland plugin can hang as the application is destroyed (Qt 6.4 and 6.8). Under sway
    // 1.7 with Qt 6.4, a bare Qt program (one window, one label, two timers) closed by the
    // compositor hung at exit 4 times in 100; this program, without the end below, once in 140.
    // On Wayland the program ends here; a sanitizer build checks for leaks first, as exit() would.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
#ifdef QUIBBLEMOOR_LEAK_CHECK
        __lsan_do_leak_check();
#endif
        std::_Exit(status);
    }
    return status;
}
