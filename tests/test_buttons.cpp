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
    void stoppedClockStaysFrozen();
    void exitEndsWhateverTheAnswer_data();
    void exitEndsWhateverTheAnswer();
};

// Every box, its text and title, and its answer stored in x.
void TestButtons::answerBox_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    const QString pig = qtText(texts::pigMessage);
    const QString donkey = qtText(texts::donkeyMessage);
    const QString marking = qtText(texts::markingTitle);
    const QString bye = qtText(texts::farewellTitle);
    for (int answer : {int(OK), int(Cancel)}) {
        const QByteArray a = answer == OK ? "OK" : "Cancel";
        QTest::newRow("pig, " + a) << int(Event::Option1Click) << answer << pig << marking;
        QTest::newRow("donkey, " + a) << int(Event::Option2Click) << answer << donkey << marking;
        QTest::newRow("Talvoren, no code, " + a)
            << int(Event::Command1Click) << answer << qtText(texts::about) << bye;
        QTest::newRow("exit, " + a)
            << int(Event::Command2Click) << answer << qtText(texts::exitText) << bye;
    }
}

void TestButtons::answerBox()
{
    QFETCH(int, event);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QString, title);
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

void TestButtons::stoppedClockStaysFrozen()
{
    LoadedQuiz quiz;
    quiz.view.text2 = std::string(stopCode);
    quiz.tick(12);
    quiz.view.fire(Event::Command1Click);
    const auto callsAfterStop = quiz.view.calls.size();

    // Pressed again with the code still there: nothing visible changes.
    quiz.view.fire(Event::Command1Click);
    QCOMPARE(quiz.boxes().size(), 0u);
    for (std::size_t k = callsAfterStop; k < quiz.view.calls.size(); ++k) {
        const Op op = quiz.view.calls[k].op;
        QVERIFY(op == Op::GetText2Text || op == Op::SetTimer2Interval);
    }

    // The boxes still come and still set x, but the count shown stays.
    quiz.view.answers = {Cancel};
    quiz.view.fire(Event::Option2Click);
    QCOMPARE(quiz.form.x, 2);
    quiz.tick(25);
    QCOMPARE(quiz.view.label2, "12");
    QCOMPARE(quiz.boxes().size(), 1u);
}

// The stand-in's box answers with the code that each way gives.
void TestButtons::exitEndsWhateverTheAnswer_data()
{
    QTest::addColumn<cases::Answer>("answer");
    for (const cases::ExitAnswer& row : cases::exitAnswers()) {
        QTest::newRow(row.name) << row.answer;
    }
}

void TestButtons::exitEndsWhateverTheAnswer()
{
    QFETCH(cases::Answer, answer);
    LoadedQuiz quiz;
    quiz.view.answers = {cases::codeOf(answer)};
    quiz.view.fire(Event::Command2Click);
    QCOMPARE(quiz.form.x, cases::codeOf(answer));
    QCOMPARE(quiz.view.callsOf(Op::EndProgram).size(), 1u);
    QCOMPARE(quiz.view.calls.back().op, Op::EndProgram);
}

QTEST_APPLESS_MAIN(TestButtons)
#include "test_buttons.moc"
