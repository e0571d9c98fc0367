// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The radio buttons and push buttons against the recording stand-in.
#include "Cases.h"
#include "Form1.h"
#include "LoadedQuiz.h"
#include "Printing.h"
#include "QtText.h"
#include "RecordingToolkit.h"
#include "StopCode.h"
#include "Texts.h"

#include <QTest>

#include <string>

using Event = RecordingToolkit::Event;
using Op = RecordingToolkit::Op;

class TestButtons : public QObject
{
    Q_OBJECT

private slots:
    void answerBox_data();
    void answerBox();
    void pickRestartsTheCount();
    void stopCodeOnly_data();
    void stopCodeOnly();
    void stoppedClockStaysStopped();
};

// Every box, its text and title, and its answer stored in x. The exit's box
// ends the program after it, whatever the answer (every way of answering a
// box gives one of the two codes); no other box ends it.
void TestButtons::answerBox_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("ends");
    const QString pig = qtText(texts::pigMessage);
    const QString donkey = qtText(texts::donkeyMessage);
    const QString marking = qtText(texts::markingTitle);
    const QString bye = qtText(texts::farewellTitle);
    for (int answer : {int(OK), int(Cancel)}) {
        const QByteArray a = answer == OK ? "OK" : "Cancel";
        QTest::newRow("pig, " + a) << int(Event::Option1Click) << answer << pig << marking << false;
        QTest::newRow("donkey, " + a)
            << int(Event::Option2Click) << answer << donkey << marking << false;
        QTest::newRow("Talvoren, no code, " + a)
            << int(Event::Command1Click) << answer << qtText(texts::about) << bye << false;
        QTest::newRow("exit, " + a)
            << int(Event::Command2Click) << answer << qtText(texts::exitText) << bye << true;
    }
}

void TestButtons::answerBox()
{
    QFETCH(int, event);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(bool, ends);
    LoadedQuiz quiz;
    quiz.tick(7);
    quiz.view.answers = {ButtonCode(answer)};
    quiz.view.fire(Event(event));

    const auto boxes = quiz.boxes();
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(qtText(boxes[0].text), text);
    QCOMPARE(qtText(boxes[0].title), title);
    QCOMPARE(quiz.form.x, answer);
    // The count shown waits for the next tick.
    QCOMPARE(quiz.view.label2, "7");
    QCOMPARE(quiz.view.timer2Interval, 1000);
    if (ends) {
        QCOMPARE(quiz.view.callsOf(Op::EndProgram).size(), 1u);
        QCOMPARE(quiz.view.calls.back().op, Op::EndProgram); // after the box
    } else {
        QVERIFY(quiz.view.callsOf(Op::EndProgram).empty());
    }
}

void TestButtons::pickRestartsTheCount()
{
    LoadedQuiz quiz;
    quiz.tick(15);
    quiz.view.fire(Event::Option1Click); // OK: x = 1
    quiz.tick();
    QCOMPARE(quiz.view.label2, "2");
    quiz.tick(17);
    QCOMPARE(quiz.boxes().size(), 1u); // only the pig's
    quiz.tick();
    QCOMPARE(quiz.view.label2, "20");
    QCOMPARE(quiz.boxes().size(), 2u);
    QCOMPARE(quiz.boxes()[1].title, texts::markingTitle);
}

// Only the exact code stops the clock; anything else shows the about text.
// Neither branch clears the box.
void TestButtons::stopCodeOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stops");
    for (const cases::StopCodeCase& c : cases::stopCodeCases()) {
        QTest::newRow(c.name) << c.text << c.stops;
    }
}

void TestButtons::stopCodeOnly()
{
    QFETCH(QString, typed);
    QFETCH(bool, stops);
    LoadedQuiz quiz;
    quiz.view.text2 = typed.toStdString();
    quiz.tick(3);
    quiz.view.fire(Event::Command1Click);
    quiz.tick(30);

    QCOMPARE(quiz.view.text2, typed.toStdString());
    if (stops) {
        QCOMPARE(quiz.boxes().size(), 0u);
        QCOMPARE(quiz.view.timer2Interval, 0);
        QCOMPARE(quiz.view.label2, "3");
    } else {
        QCOMPARE(quiz.boxes().size(), 2u); // the about text, then the message at 20
        QCOMPARE(quiz.boxes()[0].text, texts::about);
        QCOMPARE(quiz.view.timer2Interval, 1000);
    }
}

// Once stopped, nothing the user does starts the clock again: pressed again
// with the code, the button changes nothing the user sees; the boxes still
// come and still set x; and no event gives the clock an interval again. The
// ring ticks on: a tick of each of its colour groups writes the stars'
// visibility and nothing else, so it neither shows a count nor brings a box
// (test_star_ring follows the ring round).
void TestButtons::stoppedClockStaysStopped()
{
    LoadedQuiz quiz;
    quiz.view.text2 = std::string(stopCode);
    quiz.tick(12);
    quiz.view.fire(Event::Command1Click);
    QCOMPARE(quiz.view.timer2Interval, 0);
    const auto callsAfterStop = quiz.view.calls.size();

    quiz.view.fire(Event::Command1Click);
    QCOMPARE(quiz.boxes().size(), 0u);
    for (std::size_t k = callsAfterStop; k < quiz.view.calls.size(); ++k) {
        const Op op = quiz.view.calls[k].op;
        QVERIFY(op == Op::GetText2Text || op == Op::SetTimer2Interval);
    }

    quiz.view.answers = {Cancel, OK, Cancel};
    quiz.view.fire(Event::Option2Click);
    QCOMPARE(quiz.form.x, 2);
    quiz.view.fire(Event::Option1Click);
    QCOMPARE(quiz.form.x, 1);
    quiz.view.text2 = "hello";
    quiz.view.fire(Event::Command1Click); // the about text
    QCOMPARE(quiz.form.x, 2);
    const auto callsBeforeRing = quiz.view.calls.size();
    for (int group = 0; group < 3; ++group) {
        quiz.view.fire(Event::Timer1);
    }
    QVERIFY(quiz.view.calls.size() > callsBeforeRing);
    for (std::size_t k = callsBeforeRing; k < quiz.view.calls.size(); ++k) {
        QCOMPARE(quiz.view.calls[k].op, Op::SetStarVisible);
    }
    QCOMPARE(quiz.boxes().size(), 3u);
    for (const RecordingToolkit::Call& call : quiz.view.callsOf(Op::SetTimer2Interval)) {
        QCOMPARE(call.value, 0.0);
    }
    QCOMPARE(quiz.view.label2, "12");
}

QTEST_APPLESS_MAIN(TestButtons)
#include "test_buttons.moc"
