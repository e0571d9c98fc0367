// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built program as a person runs it: under a window manager (openbox) on
// a private X server, with real X input, asking the window manager to close,
// maximize and move the window as its title bar and task bar do (through
// wmctrl, which sends the requests a pager or a task bar sends).
#include "Controls.h"
#include "DieWithTest.h"
#include "Layout.h"
#include "QtText.h"
#include "QuizProcess.h"
#include "Texts.h"
#include "VirtualDisplay.h"
#include "Wait.h"
#include "XConnection.h"
#include "Xdotool.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <memory>

namespace
{

const QString mainTitle = qtText(layout::form1.caption);
const QString markingTitle = qtText(texts::markingTitle);

using harness::ControlName;
using harness::controlRect;
using harness::within;

bool wmctrl(const QString& display, const QStringList& arguments)
{
    QProcess process;
    dieWithTest(process);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("wmctrl"), arguments);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Ink of the text in a text box: dark on any of its backgrounds.
bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void typingReachesTheQuestionBox();
    void maximizingChangesNothing();
    void boxOpensOverTheWindow();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();

private:
    QPoint centreOf(ControlName name) const
    {
        return client.topLeft() + controlRect(name).center();
    }
    bool ask(const QStringList& request) const
    {
        return wmctrl(display->name(), QStringList{QStringLiteral("-i"), QStringLiteral("-r"),
                                                   QString::number(window)} +
                                           request);
    }

    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<XConnection> x;
    std::unique_ptr<QuizProcess> program;
    std::unique_ptr<Xdotool> input;
    WindowId window = 0;
    QRect client;
};

void TestWindowManager::initTestCase()
{
    display = std::make_unique<VirtualDisplay>(
        VirtualDisplay::Options{.windowManager = QStringLiteral("openbox")});
    QVERIFY2(!display->name().isEmpty(), qPrintable(display->error()));
    x = std::make_unique<XConnection>(display->name());
    QVERIFY(x->isOpen());
    input = std::make_unique<Xdotool>(display->name());
}

// Each case runs the program afresh, once the last run's windows are gone.
void TestWindowManager::init()
{
    within(3000, [this] { return !x->findWindow(mainTitle) && !x->findWindow(markingTitle); });
    program = std::make_unique<QuizProcess>(display->name());
    QVERIFY2(within(10000, [this] { return (window = x->findWindow(mainTitle)) != 0; }),
             "no window titled Quibblemoor mapped");
    client = x->geometry(window);
}

// A failed case leaves its last screen beside the test for a look.
void TestWindowManager::cleanup()
{
    if (QTest::currentTestFailed()) {
        const QString file = QDir::current().filePath(
            QStringLiteral("wm-%1.png").arg(QString::fromLatin1(QTest::currentTestFunction())));
        x->grabScreen().save(file);
        qWarning() << "screen saved to" << file;
    }
    program.reset();
}

void TestWindowManager::cleanupTestCase()
{
    x.reset();
    display.reset();
}

// The focus starts in the question box, so what is typed lands there with no
// click; the clock's next tick writes the question over it. The typing
// follows a tick at once, so that it has most of a second to show.
void TestWindowManager::typingReachesTheQuestionBox()
{
    const QRect box = controlRect("Text1").translated(client.topLeft());
    // Right of the question's last character, where only typed text draws.
    const QRect tail(box.left() + box.width() * 3 / 4, box.top() + 4, box.width() / 5,
                     box.height() - 8);
    // The box turns cyan at the clock's first tick.
    QVERIFY2(within(2500, [&] { return x->grab(box).pixel(2, 2) == qRgb(10, 255, 255); }),
             "the clock does not tick");
    QVERIFY2(!hasInk(x->grab(tail)), "ink in the question box before any typing");
    QVERIFY(input->type(QStringLiteral("WWWWWWWWWW")));
    QVERIFY2(within(500, [&] { return hasInk(x->grab(tail)); }),
             "what was typed did not reach the question box");
}

// The window keeps its size whatever the window manager is asked. The move
// that follows the request shows when the window manager has dealt with it:
// it takes requests in order.
void TestWindowManager::maximizingChangesNothing()
{
    QVERIFY(ask({QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")}));
    const QPoint elsewhere = client.topLeft() + QPoint(37, 23);
    QVERIFY(ask({QStringLiteral("-e"),
                 QStringLiteral("0,%1,%2,-1,-1").arg(elsewhere.x()).arg(elsewhere.y())}));
    QVERIFY2(within(3000, [&] { return x->geometry(window).topLeft() != client.topLeft(); }),
             "the window manager did not move the window");
    QCOMPARE(x->geometry(window).size(), QSize(479, 357));
}

// The box opens centred over the window (give or take the window manager's
// frame) and takes the keyboard: Escape answers it.
void TestWindowManager::boxOpensOverTheWindow()
{
    QVERIFY(input->click(centreOf("Option1")));
    WindowId box = 0;
    QVERIFY2(within(2000, [&] { return (box = x->findWindow(markingTitle)) != 0; }),
             "no box after clicking 猪");
    const QPoint offset = x->geometry(box).center() - client.center();
    QVERIFY2(qAbs(offset.x()) <= 30 && qAbs(offset.y()) <= 30,
             qPrintable(QStringLiteral("the box's centre is %1, %2 pixels off the window's")
                            .arg(offset.x())
                            .arg(offset.y())));
    QVERIFY(input->key(QStringLiteral("Escape")));
    QVERIFY2(within(1000, [&] { return x->findWindow(markingTitle) == 0; }),
             "Escape did not close the box");
    QVERIFY(program->isRunning());
}

void TestWindowManager::closingEndsTheProgram_data()
{
    QTest::addColumn<bool>("withBox");
    QTest::newRow("no box open") << false;
    QTest::newRow("the pig's box open") << true;
}

// The window manager's close ends the program at once, with or without a box
// open, and takes the box with it.
void TestWindowManager::closingEndsTheProgram()
{
    QFETCH(bool, withBox);
    if (withBox) {
        QVERIFY(input->click(centreOf("Option1")));
        QVERIFY2(within(2000, [&] { return x->findWindow(markingTitle) != 0; }),
                 "no box after clicking 猪");
    }
    QVERIFY(wmctrl(display->name(),
                   {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(window)}));
    QVERIFY2(program->waitForEnd(1000), "still running a second after the close");
    QCOMPARE(program->exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestWindowManager)
#include "test_window_manager.moc"
