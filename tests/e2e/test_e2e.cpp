// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built program under a private X server, driven with real X input and
// judged only by what a person sees: window titles, pixels on the screen and
// how the process ends.
#include "Cases.h"
#include "Controls.h"
#include "Layout.h"
#include "Pixels.h"
#include "QtText.h"
#include "QuizProcess.h"
#include "Session.h"
#include "StopCode.h"
#include "Texts.h"
#include "VirtualDisplay.h"
#include "Wait.h"
#include "WindowWatch.h"
#include "XConnection.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace
{

const QString mainTitle = qtText(layout::form1.caption);
const QString markingTitle = qtText(texts::markingTitle);
const QString farewellTitle = qtText(texts::farewellTitle);

using harness::answerMs;
using harness::litGroup;
using harness::Session;
using harness::within;

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void windowMaps();
    void starGroupsTakeTurns();
    void pigAnswerThenEscape();
    void onlyTheExactCodeStops_data();
    void onlyTheExactCodeStops();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
    void closingTheWindowEndsTheProgram_data();
    void closingTheWindowEndsTheProgram();
    void launchFeedbackEnds();
    void refereeSpeaksAtTwenty();

private:
    // The program afresh on the shared display, its window up.
    std::unique_ptr<Session> start();

    // Most cases share one display, one run at a time.
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<XConnection> x;
    // Meanwhile, a program left alone on a display of its own, for the
    // referee's message at 20 seconds.
    std::unique_ptr<VirtualDisplay> quietDisplay;
    std::unique_ptr<QuizProcess> quietProgram;
    std::unique_ptr<WindowWatch> quietWindow;
    std::unique_ptr<WindowWatch> referee;
};

void TestEndToEnd::initTestCase()
{
    quietDisplay = std::make_unique<VirtualDisplay>();
    QVERIFY2(!quietDisplay->name().isEmpty(), "Xvfb did not start");
    quietWindow = std::make_unique<WindowWatch>(quietDisplay->name(), mainTitle);
    quietProgram = std::make_unique<QuizProcess>(quietDisplay->name());
    referee = std::make_unique<WindowWatch>(quietDisplay->name(), markingTitle);

    display = std::make_unique<VirtualDisplay>();
    QVERIFY2(!display->name().isEmpty(), "Xvfb did not start");
    x = std::make_unique<XConnection>(display->name());
    QVERIFY(x->isOpen());
}

void TestEndToEnd::cleanupTestCase()
{
    referee.reset();
    quietProgram.reset();
    quietWindow.reset();
    quietDisplay.reset();
    x.reset();
    display.reset();
}

// A failed case leaves its last screen beside the test for a look.
void TestEndToEnd::cleanup()
{
    if (QTest::currentTestFailed() && x) {
        const QString file = QDir::current().filePath(
            QStringLiteral("e2e-%1.png").arg(QString::fromLatin1(QTest::currentTestFunction())));
        x->grabScreen().save(file);
        qWarning() << "screen saved to" << file;
    }
}

std::unique_ptr<Session> TestEndToEnd::start()
{
    // The server takes down the last run's windows a moment after that run
    // ended; none of them may cover the new run's.
    within(answerMs, [this] {
        return !x->findWindow(mainTitle) && !x->findWindow(markingTitle) &&
               !x->findWindow(farewellTitle);
    });
    return std::make_unique<Session>(display->name(), QuizProcess::Options{}, 30000);
}

void TestEndToEnd::windowMaps()
{
    const auto run = start();
    QVERIFY2(run->error().isEmpty(), qPrintable(run->error()));
    QCOMPARE(run->client().size(), QSize(479, 357));
}

// Ten lit stars of one colour, and a tick later the next group, round the
// whole cycle red, green, yellow, red. A grab can fall in the middle of a
// repaint (the ring is drawn in several requests): such a picture shows no
// whole group and tells nothing. A loaded machine can also keep this test
// from looking for longer than a tick: a jump past a group is then no
// evidence either, and only changes seen between looks closer together than
// a tick count.
void TestEndToEnd::starGroupsTakeTurns()
{
    const auto run = start();
    QVERIFY2(run->error().isEmpty(), qPrintable(run->error()));
    QString seen;
    int group = -1;
    QVERIFY2(within(answerMs, [&] { return (group = litGroup(run->grabClient(), &seen)) >= 0; }),
             qPrintable(QStringLiteral("lit: ") + seen));
    auto lastLook = std::chrono::steady_clock::now();
    for (int step = 0; step < 4;) {
        int next = group;
        bool closeLooks = false;
        QVERIFY2(within(answerMs,
                        [&] {
                            next = litGroup(run->grabClient(), &seen);
                            const auto now = std::chrono::steady_clock::now();
                            closeLooks = now - lastLook < 300ms;
                            if (next >= 0) {
                                lastLook = now;
                            }
                            return next >= 0 && next != group;
                        }),
                 "the stars did not move on");
        QVERIFY2(next == (group + 1) % 3 || !closeLooks,
                 qPrintable(QStringLiteral("after group %1, lit: %2").arg(group).arg(seen)));
        step += next == (group + 1) % 3 ? 1 : 0;
        group = next;
    }
}

void TestEndToEnd::pigAnswerThenEscape()
{
    const auto run = start();
    QVERIFY2(run->error().isEmpty(), qPrintable(run->error()));
    QVERIFY(run->press("Option1"));
    const WindowId box = run->waitForBox(markingTitle, answerMs);
    QVERIFY2(box, "no box after clicking 猪");
    QVERIFY2(run->answer(box, cases::Answer::Escape, answerMs), "the box got no focus");
    QVERIFY2(run->waitUntilGone(box, answerMs), "Escape did not close the box");
    QVERIFY(run->settle(answerMs));
    QVERIFY(run->program().isRunning());
    QVERIFY(run->showsMainWindow());
}

// The rows of the shared table that are typed on the keyboard here.
void TestEndToEnd::onlyTheExactCodeStops_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stops");
    for (const cases::StopCodeCase& c : cases::stopCodeCases()) {
        if (c.endToEnd) {
            QTest::newRow(c.name) << c.text << c.stops;
        }
    }
}

// The count is the picture of Label2; with the stop code it freezes and no
// box comes. Anything else brings the 再见啦 box. That the count stays needs
// the program's own time to pass: it must not change while the star ring
// moves on six times (two seconds of the program's clock, in which the count
// would tick twice, and a box that the click brought would be up).
void TestEndToEnd::onlyTheExactCodeStops()
{
    QFETCH(QString, typed);
    QFETCH(bool, stops);
    const auto run = start();
    QVERIFY2(run->error().isEmpty(), qPrintable(run->error()));
    if (stops) {
        // The count runs: the picture of Label2 changes within a tick.
        const QImage before = run->grabControl("Label2");
        QVERIFY2(within(answerMs, [&] { return run->grabControl("Label2") != before; }),
                 "the count does not run");
    }
    if (!typed.isEmpty()) {
        QVERIFY(run->press("Text2"));
        QVERIFY(run->input().type(typed));
    }
    QVERIFY(run->press("Command1"));
    if (!stops) {
        QVERIFY2(run->waitForBox(farewellTitle, answerMs), "no 再见啦 box");
        QVERIFY(run->program().isRunning());
        return;
    }
    // The click has been handled, and so has the repaint of a tick that came
    // just before the stop.
    QVERIFY(run->settle(answerMs));
    const QImage frozen = run->grabControl("Label2");
    QVERIFY2(harness::ringSteps(6, answerMs, [&] { return run->grabClient(); }),
             "the star ring stopped");
    QCOMPARE(run->grabControl("Label2"), frozen);
    QVERIFY2(run->boxes().empty(), "the stop code brought a box");
    QVERIFY(run->program().isRunning());
}

// The rows of the shared table that a real keyboard and window system give.
void TestEndToEnd::exitEndsTheProgram_data()
{
    QTest::addColumn<cases::Answer>("answer");
    for (const cases::ExitAnswer& row : cases::exitAnswers()) {
        if (row.answer == cases::Answer::Enter || row.answer == cases::Answer::Escape ||
            row.answer == cases::Answer::CloseButton) {
            QTest::newRow(row.name) << row.answer;
        }
    }
}

void TestEndToEnd::exitEndsTheProgram()
{
    QFETCH(cases::Answer, answer);
    const auto run = start();
    QVERIFY2(run->error().isEmpty(), qPrintable(run->error()));
    QVERIFY(run->press("Command2"));
    const WindowId box = run->waitForBox(farewellTitle, answerMs);
    QVERIFY2(box, "no 再见啦 box");
    QVERIFY(run->program().isRunning());
    QVERIFY2(run->answer(box, answer, answerMs), "the box got no focus");
    QVERIFY2(run->program().waitForEnd(answerMs), "still running after the answer");
    QCOMPARE(run->program().exitCode(), 0);
}

void TestEndToEnd::closingTheWindowEndsTheProgram_data()
{
    QTest::addColumn<bool>("withBox");
    for (const cases::CloseCase& row : cases::closeCases()) {
        if (row.endToEnd) {
            QTest::newRow(row.name) << (row.open == cases::OpenBox::Pig);
        }
    }
}

// The close request, as a window manager sends it, ends the program at once
// with 0, also while a box is open, and nothing comes after it.
void TestEndToEnd::closingTheWindowEndsTheProgram()
{
    QFETCH(bool, withBox);
    const auto run = start();
    QVERIFY2(run->error().isEmpty(), qPrintable(run->error()));
    WindowId open = 0;
    if (withBox) {
        QVERIFY(run->press("Option1"));
        open = run->waitForBox(markingTitle, answerMs);
        QVERIFY2(open, "no box after clicking 猪");
    }
    run->x().askToClose(run->mainWindow());
    bool boxSeen = false;
    const bool ended = within(answerMs, [&] {
        for (const WindowId box : run->boxes()) {
            boxSeen = boxSeen || box != open;
        }
        return run->program().waitForEnd(0);
    });
    QVERIFY2(!boxSeen, "closing the window brought a box");
    QVERIFY2(ended, "still running after the close request");
    QCOMPARE(run->program().exitCode(), 0);
}

// A desktop launching the program from its menu entry (StartupNotify) shows
// launch feedback, a busy pointer or a spinning entry, until the program
// says it has started: once its window is up, the program ends the sequence
// whose ID it was given.
void TestEndToEnd::launchFeedbackEnds()
{
    XConnection root(display->name()); // its own: ping() resets what it watches
    root.listenForStartup();
    const QString id =
        QStringLiteral("quibblemoor-test-%1_TIME0").arg(QCoreApplication::applicationPid());
    qputenv("DESKTOP_STARTUP_ID", id.toUtf8());
    const auto run = start();
    qunsetenv("DESKTOP_STARTUP_ID");
    QVERIFY2(run->error().isEmpty(), qPrintable(run->error()));
    const QRegularExpression end(
        QStringLiteral("^remove: ID=\"?%1\"?$").arg(QRegularExpression::escape(id)));
    QStringList seen;
    QString message;
    while (!(message = root.nextStartupMessage(answerMs)).isEmpty()) {
        seen << message;
        if (end.match(message).hasMatch()) {
            break;
        }
    }
    QVERIFY2(end.match(message).hasMatch(),
             qPrintable(QStringLiteral("the sequence did not end; messages: %1")
                            .arg(seen.isEmpty() ? QStringLiteral("none")
                                                : seen.join(QStringLiteral(" | ")))));
}

// The program left alone since the suite began. Its clock starts after the
// process and before the window maps: the box can come no sooner than 20 s
// after the one, and must come within a tick's slack of 20 s after the other,
// however long the start took on a loaded machine.
void TestEndToEnd::refereeSpeaksAtTwenty()
{
    const auto mappedAt = quietWindow->seenAt(answerMs);
    QVERIFY2(mappedAt, "the quiet program's window did not map");
    const auto seenAt = referee->seenAt(25000);
    QVERIFY2(seenAt, "no 计算机判卷结果 box in 25 s");
    const double afterStart =
        std::chrono::duration<double>(*seenAt - quietProgram->startedAt()).count();
    const double afterMap = std::chrono::duration<double>(*seenAt - *mappedAt).count();
    qInfo("the referee's box came %.2f s after start, %.2f s after the window mapped", afterStart,
          afterMap);
    QVERIFY2(
        afterStart >= 19.0 && afterMap <= 21.0,
        qPrintable(
            QStringLiteral("%1 s after start, %2 s after the map").arg(afterStart).arg(afterMap)));
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "test_e2e.moc"
