// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The race clock, tick by tick against the recording stand-in.
#include "Form1.h"
#include "LoadedQuiz.h"
#include "Printing.h"
#include "RecordingToolkit.h"
#include "Texts.h"

#include <QTest>

#include <string>
#include <vector>

using Op = RecordingToolkit::Op;

class TestRaceClock : public QObject
{
    Q_OBJECT

private slots:
    void countsTheSeconds();
    void answerRestartsTheCount_data();
    void answerRestartsTheCount();
    void backgroundPhase();
    void drift();
    void exactlyZeroStays();
    void messageAtTwentyWhateverIsSelected_data();
    void messageAtTwentyWhateverIsSelected();
    void typedTextIsReplaced();
    void ticksDuringTheOpenBox();
};

// Each tick adds one to x and shows it in Label2, and rewrites Text1 with the question; the
// twentieth tick also brings the referee's box, whose answer then replaces the count in x.
void TestRaceClock::countsTheSeconds()
{
    LoadedQuiz quiz;
    QCOMPARE(quiz.view.label2, "");
    for (int second = 1; second <= 19; ++second) {
        quiz.tick();
        QCOMPARE(quiz.view.label2, std::to_string(second));
        QCOMPARE(quiz.form.x, second);
        QCOMPARE(quiz.view.text1, texts::question);
    }
    QCOMPARE(quiz.boxes().size(), 0u);

    quiz.tick();
    QCOMPARE(quiz.view.label2, "20");
    const auto boxes = quiz.view.callsOf(Op::ShowMessageBox);
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].text, texts::refereeMessage);
    QCOMPARE(boxes[0].title, texts::markingTitle);
    QCOMPARE(quiz.form.x, 1); // the answer, OK
}

void TestRaceClock::answerRestartsTheCount_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("shownNext");
    QTest::addColumn<int>("ticksToNextMessage");
    QTest::newRow("OK") << int(OK) << 2 << 19;
    QTest::newRow("Cancel") << int(Cancel) << 3 << 18;
}

// The box's answer is written into x, and counting resumes from it. With OK, x is 1, so the next
// tick shows 2 and 19 ticks in all reach 20. With Cancel, x is 2, so the next tick shows 3 and 18
// ticks reach 20.
void TestRaceClock::answerRestartsTheCount()
{
    QFETCH(int, answer);
    QFETCH(int, shownNext);
    QFETCH(int, ticksToNextMessage);
    LoadedQuiz quiz;
    quiz.view.answers = {ButtonCode(answer)};
    quiz.tick(20);
    QCOMPARE(quiz.form.x, answer);

    quiz.tick();
    QCOMPARE(quiz.view.label2, std::to_string(shownNext));
    // One tick has already passed and one more follows, so the ticks total ticksToNextMessage. For
    // OK that is 1 + 17 + 1 = 19.
    quiz.tick(ticksToNextMessage - 2);
    QCOMPARE(quiz.boxes().size(), 1u);
    quiz.tick();
    QCOMPARE(quiz.view.label2, "20");
    QCOMPARE(quiz.boxes().size(), 2u);
}

void TestRaceClock::backgroundPhase()
{
    LoadedQuiz quiz;
    // 10, 20, ... 250, then 5, 15, ... 245, then 0: one period of 51 ticks.
    std::vector<int> expected;
    for (int y = 10; y <= 250; y += 10) {
        expected.push_back(y);
    }
    for (int y = 5; y <= 245; y += 10) {
        expected.push_back(y);
    }
    expected.push_back(0);
    QCOMPARE(expected.size(), 51u);
    // The 52nd tick checks that the sequence starts over at 10 after 0.
    expected.push_back(10); // and round again

    for (std::size_t t = 0; t < expected.size(); ++t) {
        quiz.tick();
        QCOMPARE(quiz.form.y, expected[t]);
        // The red component of Text1's background follows y, while green and blue stay at 255.
        QCOMPARE(quiz.view.text1Back, (Colour{expected[t], 255, 255}));
    }
}

// Text1 moves 20 twips left on each tick. From 1800 it takes 90 ticks to reach exactly 0, where it
// stays. Only the next step, to -20, sends it to the right edge at the form's outer width.
void TestRaceClock::drift()
{
    LoadedQuiz quiz;
    quiz.view.outerWidth = 7305; // a frame adds to the client width
    QCOMPARE(quiz.view.text1LeftTwips, 1800.0f);
    for (int t = 1; t <= 90; ++t) {
        quiz.tick();
        QCOMPARE(quiz.view.text1LeftTwips, float(1800 - 20 * t));
    }
    QCOMPARE(quiz.view.text1LeftTwips, 0.0f);

    // The calls are cleared so that callsOf sees only the wrapping tick's two moves: first to -20,
    // then to the outer width.
    quiz.view.calls.clear();
    quiz.tick();
    const auto lefts = quiz.view.callsOf(Op::SetText1Left);
    QCOMPARE(lefts.size(), 2u);
    QCOMPARE(lefts[0].value, -20.0);
    QCOMPARE(lefts[1].value, 7305.0);
    QCOMPARE(quiz.view.text1LeftTwips, 7305.0f);

    quiz.tick();
    QCOMPARE(quiz.view.text1LeftTwips, 7285.0f);
}

// The wrap is taken only below zero. Landing exactly on 0 keeps the box there and never reads the
// outer width.
void TestRaceClock::exactlyZeroStays()
{
    LoadedQuiz quiz;
    quiz.view.text1LeftTwips = 20;
    quiz.tick();
    QCOMPARE(quiz.view.text1LeftTwips, 0.0f);
    QVERIFY(quiz.view.callsOf(Op::GetFormOuterWidth).empty());

    // A fraction below zero is below zero.
    quiz.view.text1LeftTwips = 19.5f;
    quiz.tick();
    QCOMPARE(quiz.view.text1LeftTwips, 7185.0f);
}

void TestRaceClock::messageAtTwentyWhateverIsSelected_data()
{
    QTest::addColumn<bool>("option1");
    QTest::addColumn<bool>("option2");
    QTest::newRow("neither") << false << false;
    QTest::newRow("pig") << true << false;
    QTest::newRow("donkey") << false << true;
}

// The message at 20 is the referee's whether or not an animal option is selected.
void TestRaceClock::messageAtTwentyWhateverIsSelected()
{
    QFETCH(bool, option1);
    QFETCH(bool, option2);
    LoadedQuiz quiz;
    quiz.view.option1 = option1;
    quiz.view.option2 = option2;
    quiz.tick(19);
    QCOMPARE(quiz.boxes().size(), 0u);
    quiz.tick();
    QCOMPARE(quiz.boxes().size(), 1u);
    QCOMPARE(quiz.boxes()[0].text, texts::refereeMessage);
    QCOMPARE(quiz.boxes()[0].title, texts::markingTitle);
}

// Text typed into Text1 lasts only until the next tick, which writes the question back.
void TestRaceClock::typedTextIsReplaced()
{
    LoadedQuiz quiz;
    quiz.tick();
    quiz.view.text1 = "驴赢了";
    quiz.tick();
    QCOMPARE(quiz.view.text1, texts::question);
}

// Where the window delivers ticks while the box is up, the count runs on past
// 20 with no second box, and the answer then overwrites it.
void TestRaceClock::ticksDuringTheOpenBox()
{
    LoadedQuiz quiz;
    quiz.view.answers = {Cancel};
    // The hook clears itself before ticking, so the nested ticks cannot run it again. They count
    // on to 21, 22 and 23 without bringing a second box.
    quiz.view.whileBoxOpen = [&quiz] {
        quiz.view.whileBoxOpen = nullptr;
        quiz.tick(3);
        QCOMPARE(quiz.view.label2, "23");
    };
    quiz.tick(20);
    QCOMPARE(quiz.boxes().size(), 1u);
    // Cancel's 2 overwrites the 23 reached while the box was open, so the next tick shows 3.
    QCOMPARE(quiz.form.x, 2);
    quiz.tick();
    QCOMPARE(quiz.view.label2, "3");
}

QTEST_APPLESS_MAIN(TestRaceClock)
#include "test_race_clock.moc"
