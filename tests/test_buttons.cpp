// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The radio buttons and push buttons against the recording stand-in.
#include "Form1.h"
#include "LoadedQuiz.h"
#include "Printing.h"
#include "RecordingToolkit.h"
#include "StopCode.h"

#include <QTest>

#include <string>

using Event = RecordingToolkit::Event;
using Op = RecordingToolkit::Op;

namespace
{

const std::string markingTitle = "计算机判卷结果";
const std::string farewellTitle = "再见啦";
const std::string about =
    "本程序是Talvoren设计的。联通：Orlemead；邮编：Pellowin；热线：Dunsworry。鸣谢：高级顾问"
    "Keddowan！鸣谢：“Lintavor”组合成员Cressaly欣然命题！本程序纯属开玩笑，你确定不介意并欣然退出"
    "？";

} // namespace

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
    const QString pig = QStringLiteral("猪是这么想的，哈——哈——哈！");
    const QString donkey = QStringLiteral("驴是这么想的，哈——哈——哈！");
    const QString marking = QString::fromStdString(markingTitle);
    const QString bye = QString::fromStdString(farewellTitle);
    const QString aboutText = QString::fromStdString(about);
    for (int answer : {int(OK), int(Cancel)}) {
        const QByteArray a = answer == OK ? "OK" : "Cancel";
        QTest::newRow("pig, " + a) << int(Event::Option1Click) << answer << pig << marking;
        QTest::newRow("donkey, " + a) << int(Event::Option2Click) << answer << donkey << marking;
        QTest::newRow("Talvoren, no code, " + a)
            << int(Event::Command1Click) << answer << aboutText << bye;
        QTest::newRow("exit, " + a) << int(Event::Command2Click) << answer
                                    << QStringLiteral("哈哈，开玩笑哦。") + aboutText << bye;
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
    QCOMPARE(QString::fromStdString(boxes[0].text), text);
    QCOMPARE(QString::fromStdString(boxes[0].title), title);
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
    QCOMPARE(quiz.boxes()[1].title, markingTitle);
}

// Only the exact code stops the clock; anything else shows the about text.
// Neither branch clears the box.
void TestButtons::stopCodeOnly_data()
{
    const std::string code(stopCode);
    std::string upper = code;
    upper[0] = char(std::toupper(static_cast<unsigned char>(upper[0])));
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stops");
    QTest::newRow("the code") << QString::fromStdString(code) << true;
    if (upper != code) {
        QTest::newRow("one letter upper-case") << QString::fromStdString(upper) << false;
    }
    QTest::newRow("space before") << QString::fromStdString(" " + code) << false;
    QTest::newRow("space after") << QString::fromStdString(code + " ") << false;
    QTest::newRow("prefix") << QString::fromStdString(code.substr(0, code.size() - 1)) << false;
    QTest::newRow("empty") << QString() << false;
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
        QCOMPARE(quiz.boxes()[0].text, about);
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

void TestButtons::exitEndsWhateverTheAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << int(OK);
    QTest::newRow("Cancel") << int(Cancel);
}

void TestButtons::exitEndsWhateverTheAnswer()
{
    QFETCH(int, answer);
    LoadedQuiz quiz;
    quiz.view.answers = {ButtonCode(answer)};
    quiz.view.fire(Event::Command2Click);
    QCOMPARE(quiz.form.x, answer);
    QCOMPARE(quiz.view.callsOf(Op::EndProgram).size(), 1u);
    QCOMPARE(quiz.view.calls.back().op, Op::EndProgram);
}

QTEST_APPLESS_MAIN(TestButtons)
#include "test_buttons.moc"
