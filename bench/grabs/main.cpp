// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The program's own start-up, then what its windows show at fixed moments,
// grabbed whole from the X server as PNG files in FOLDER:
//   bench_grabs FOLDER
// first.png (the first frame), count5.png (after five ticks of each timer,
// delivered by hand so that nothing moves in between), box.png and
// box-window.png (the box 再见啦 open, and the window beneath it). A change
// made for speed must leave every one of them the same, pixel for pixel
// (compare -metric AE), at any QT_SCALE_FACTOR and in any locale.
#include "Quibblemoor.h"
#include "StartWatch.h"
#include "Startup.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>

#include <cstdio>
#include <optional>

namespace
{

QString folder;

void grab(QWidget* window, const char* name)
{
    const QPixmap picture = window->screen()->grabWindow(window->winId());
    const QString file = QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png"));
    if (!picture.save(file, "png")) {
        std::fprintf(stderr, "bench_grabs: cannot write %s\n", qPrintable(file));
        QCoreApplication::exit(1);
    }
}

// Whatever was asked to draw is drawn and sent to the server: the screen is
// settled when the grab is taken.
void settle()
{
    QCoreApplication::processEvents();
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

void tick(QTimer* timer)
{
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

QMessageBox* openBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_grabs FOLDER\n");
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    char* programArgv[] = {argv[0], nullptr};
    std::optional<StartWatch> watch;
    StartupHooks hooks;
    hooks.applicationReady = [&] { watch.emplace(); };
    hooks.eventLoop = [&](Quibblemoor& program) {
        QtToolkit& window = program.window();
        QObject::connect(&*watch, &StartWatch::firstFrame, &window, [&window] {
            QTimer* ring = window.control<"Timer1">();
            QTimer* clock = window.control<"Timer2">();
            // From here on only the hand-delivered ticks happen.
            ring->start(24 * 60 * 60 * 1000);
            clock->start(24 * 60 * 60 * 1000);
            settle();
            grab(&window, "first");
            for (int k = 0; k < 5; ++k) {
                tick(ring);
                tick(clock);
            }
            settle();
            grab(&window, "count5");
            QTimer::singleShot(0, &window, [&window] {
                QTimer::singleShot(500, &window, [&window] {
                    QMessageBox* box = openBox();
                    if (!box) {
                        std::fprintf(stderr, "bench_grabs: no box came up\n");
                        QCoreApplication::exit(1);
                        return;
                    }
                    grab(box, "box");
                    grab(&window, "box-window");
                    QCoreApplication::exit(0);
                });
                // Talvoren指令 with the small box empty: the box 再见啦.
                window.control<"Command1">()->click();
            });
        });
        const int status = QApplication::exec();
        watch.reset();
        return status;
    };
    return runQuibblemoor(1, programArgv, hooks);
}
