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
#include "Watch.h"
#include "XConnection.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>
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

// The count a picture of the question box shows. Each tick of the count
// takes the red of the box's ground up by 10, from white before the first
// (0, 255, 255 ... 250, 255, 255 at the 25th), so the shade tells the count
// exactly where the digits of Label2 would need reading. The strip is a row
// near the box's top, above its text, which stays inside the box however
// far the ticks up to 25 have moved it left; its most common ground decides.
// -1 when the strip shows no such ground.
QRect shadeStrip()
{
    const QRect box = harness::controlRect("Text1");
    return QRect(box.left() + 40, box.top() + 4, box.width() - 80, 1);
}

int countShown(const QImage& strip)
{
    std::map<int, int> votes;
    for (int x = 0; x < strip.width(); ++x) {
        const QRgb pixel = strip.pixel(x, 0);
        if (qGreen(pixel) == 255 && qBlue(pixel) == 255 &&
            (qRed(pixel) == 255 || qRed(pixel) % 10 == 0)) {
            ++votes[qRed(pixel) == 255 ? 0 : qRed(pixel) / 10];
        }
    }
    const auto most = std::ranges::max_element(
        votes, [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == votes.end() ? -1 : most->first;
}

// What the watch saw of the quiet program's count and the referee's box.
struct RefereeSeen {
    WindowId window = 0;
    // A count of 20 or more shown while no box was up; -1: never.
    int passedWithoutBox = -1;
    // The count shown once the box was up and the program had drawn all it
    // had to; -1: the program did not answer.
    int withBox = -1;
};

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
    // referee's message when the count reaches 20.
    std::unique_ptr<VirtualDisplay> quietDisplay;
    std::unique_ptr<QuizProcess> quietProgram;
    std::shared_ptr<RefereeSeen> refereeSeen = std::make_shared<RefereeSeen>();
    std::unique_ptr<Watch> referee;
};

void TestEndToEnd::initTestCase()
{
    quietDisplay = std::make_unique<VirtualDisplay>();
    QVERIFY2(!quietDisplay->name().isEmpty(), "Xvfb did not start");
    quietProgram = std::make_unique<QuizProcess>(quietDisplay->name());
    referee = std::make_unique<Watch>(quietDisplay->name(), [seen = refereeSeen](
                                                                const XConnection& x) {
        if (!seen->window) {
            seen->window = x.findWindow(mainTitle);
            return false;
        }
        const auto count = [&] {
            return countShown(x.grab(shadeStrip().translated(x.geometry(seen->window).topLeft())));
        };
        const int shown = count();
        // The box is looked for after the picture: the program shows its
        // box before it draws the count that brought it, so once a count is
        // on the screen, a box that came with it is up.
        if (!x.findWindow(markingTitle)) {
            seen->passedWithoutBox = shown >= 20 ? shown : -1;
            return shown >= 20;
        }
        // Once the program has answered twice, it has drawn what it changed
        // before the box came.
        seen->withBox =
            x.ping(seen->window, answerMs) && x.ping(seen->window, answerMs) ? count() : -1;
        return true;
    });

    display = std::make_unique<VirtualDisplay>();
    QVERIFY2(!display->name().isEmpty(), "Xvfb did not start");
    x = std::make_unique<XConnection>(display->name());
    QVERIFY(x->isOpen());
}

void TestEndToEnd::cleanupTestCase()
{
    referee.reset();
    quietProgram.reset();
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

// The program left alone since the suite began: the referee's box comes on
// the tick that makes the count 20, and not before; however slowly a loaded
// machine let the program's clock run, it is the count that it keeps to.
// The looks that missed the count's steps (a watch held up for longer than
// a tick) check less, never wrongly: a count of 20 drawn with no box up means
// a box late, and a count under 20 with the box up and drawn, a box early.
void TestEndToEnd::refereeSpeaksAtTwenty()
{
    // Twenty ticks of the program's clock, on a machine slowed by a parallel
    // build and the sanitizers; the wait ends as soon as the box is up.
    const bool seen = referee->seen(60000);
    referee.reset(); // what it saw is this thread's to read from here
    QVERIFY2(refereeSeen->window, "the quiet program's window did not map");
    QVERIFY2(refereeSeen->passedWithoutBox < 0,
             qPrintable(QStringLiteral("the count showed %1 and no 计算机判卷结果 box had come")
                            .arg(refereeSeen->passedWithoutBox)));
    QVERIFY2(seen, "no 计算机判卷结果 box in 60 s");
    qInfo("the count showed %d with the referee's box up", refereeSeen->withBox);
    QVERIFY2(refereeSeen->withBox >= 0, "the program did not answer with the referee's box up");
    QVERIFY2(refereeSeen->withBox >= 20,
             qPrintable(QStringLiteral("the 计算机判卷结果 box came while the count showed %1")
                            .arg(refereeSeen->withBox)));
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "test_e2e.moc"
