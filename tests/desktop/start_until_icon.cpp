// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The program's start-up as main() runs it (app/Startup.h, as the benchmark
// runs it too), ended with status 0 once the step after the first frame has
// run: that step gives the program its icon, the one a task bar shows, and
// then says on stderr whatever it has to say. What it wrote is then all
// there is to read, on every platform, those that draw for no one included.
// Ends only so: a start-up that never gets there runs into the caller's
// time-out.
#include "Quibblemoor.h"
#include "Startup.h"

#include <QApplication>
#include <QEvent>

namespace
{

// Every window hears that the program's icon has changed; by the time the
// exit queued then runs, the step that changed it has returned.
class EndOnIcon : public QObject
{
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationWindowIconChange) {
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    StartupHooks hooks;
    hooks.eventLoop = [](Quibblemoor& program) {
        EndOnIcon end;
        program.window().installEventFilter(&end);
        return QApplication::exec();
    };
    return runQuibblemoor(argc, argv, hooks);
}
