// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The star ring, tick by tick against the recording stand-in.
#include "Form1.h"
#include "LoadedQuiz.h"
#include "Printing.h"
#include "RecordingToolkit.h"

#include <QTest>

#include <optional>

using Event = RecordingToolkit::Event;
using Op = RecordingToolkit::Op;

namespace
{

constexpr Colour red{255, 0, 0};
constexpr Colour green{0, 255, 0};
constexpr Colour yellow{255, 255, 0};

// No colour: what litColour finds when the stars that show are not exactly
// the stars of one colour.
constexpr Colour mixed{-1, -1, -1};

// The colour of the stars that show, when they are all the stars of that
// colour and of no other.
Colour litColour(const RecordingToolkit& view)
{
    std::optional<Colour> lit;
    for (std::size_t star = 0; star < view.starVisible.size(); ++star) {
        if (view.starVisible[star]) {
            if (lit && *lit != view.starColour[star]) {
                return mixed;
            }
            lit = view.starColour[star];
        }
    }
    for (std::size_t star = 0; star < view.starVisible.size(); ++star) {
        if (lit && view.starColour[star] == *lit && !view.starVisible[star]) {
            return mixed;
        }
    }
    return lit.value_or(mixed);
}

} // namespace

class TestStarRing : public QObject
{
    Q_OBJECT

private slots:
    void groupOnTick_data();
    void groupOnTick();
    void chasesWithoutBreak();
};

void TestStarRing::groupOnTick_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<Colour>("lit");
    QTest::addColumn<int>("step");
    QTest::newRow("1") << 1 << red << 1;
    QTest::newRow("2") << 2 << green << 2;
    QTest::newRow("3") << 3 << yellow << 3;
    QTest::newRow("30") << 30 << yellow << 30;
    QTest::newRow("31: wraps to 1") << 31 << red << 1;
    QTest::newRow("32") << 32 << green << 2;
}

void TestStarRing::groupOnTick()
{
    QFETCH(int, ticks);
    QFETCH(Colour, lit);
    QFETCH(int, step);
    LoadedQuiz quiz;
    for (int t = 0; t < ticks; ++t) {
        quiz.view.fire(Event::Timer1);
    }
    QCOMPARE(litColour(quiz.view), lit);
    QCOMPARE(quiz.view.visibleStarCount(), 10);
    QCOMPARE(quiz.form.starStep(), step);
}

// Red, green, yellow, red, ... with no tick left out, round the ring more
// than three times; the colours stay as Load set them: a tick writes the
// stars' visibility and nothing else.
void TestStarRing::chasesWithoutBreak()
{
    LoadedQuiz quiz;
    const auto coloursAfterLoad = quiz.view.starColour;
    const auto callsAfterLoad = quiz.view.calls.size();
    const Colour inTurn[] = {red, green, yellow};
    for (int t = 1; t <= 100; ++t) {
        quiz.view.fire(Event::Timer1);
        QCOMPARE(litColour(quiz.view), inTurn[(t - 1) % 3]);
        QCOMPARE(quiz.view.visibleStarCount(), 10);
        QVERIFY(quiz.form.starStep() >= 1 && quiz.form.starStep() <= 30);
        QVERIFY(quiz.form.loopIndex() <= 30);
    }
    for (std::size_t k = callsAfterLoad; k < quiz.view.calls.size(); ++k) {
        QCOMPARE(quiz.view.calls[k].op, Op::SetStarVisible);
    }
    QVERIFY(quiz.view.starColour == coloursAfterLoad);
}

QTEST_APPLESS_MAIN(TestStarRing)
#include "test_star_ring.moc"
