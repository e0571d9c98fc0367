// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Xdotool.h"

#include "DieWithTest.h"

#include <QProcess>
#include <QProcessEnvironment>

// Runs one xdotool process on this object's display, whatever DISPLAY the test itself has. It
// waits up to 5 seconds, then kills the process and gives false. Otherwise the result is true only
// for a normal exit with code 0.
bool Xdotool::run(const QStringList& arguments) const
{
    QProcess xdotool;
    dieWithTest(xdotool);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(5000)) {
        xdotool.kill();
        xdotool.waitForFinished(1000);
        return false;
    }
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

bool Xdotool::clickHere(int count) const
{
    // Button 1, with 30 ms between repeats, so a count of 2 lands as a double click.
    return run({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count),
                QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("1")});
}

bool Xdotool::move(QPoint p) const
{
    return run({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

bool Xdotool::click(WindowId window, QPoint p, int button, int repeat) const
{
    // The point is taken relative to the window's top-left. The pointer moves there and the click
    // follows in the same xdotool run.
    return run({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
                QStringLiteral("--repeat"), QString::number(repeat), QStringLiteral("--delay"),
                QStringLiteral("30"), QString::number(button)});
}

bool Xdotool::key(const QString& keysym) const
{
    // The keysym goes to xdotool as given, so combinations in its own syntax pass through.
    return run({QStringLiteral("key"), keysym});
}

bool Xdotool::type(const QString& text) const
{
    // 20 ms between typed characters.
    return run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}
