// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Start-up: what Load leaves behind, before any timer has ticked.
#include "Form1.h"
#include "LoadedQuiz.h"
#include "Printing.h"
#include "RecordingToolkit.h"

#include <QTest>

#include <array>

namespace
{

constexpr Colour red{255, 0, 0};
constexpr Colour green{0, 255, 0};
constexpr Colour yellow{255, 255, 0};

// The colour of each star of the ring after Load, star 0 first.
constexpr std::array<Colour, 30> coloursAfterLoad{
    red,    green,  yellow, red,    green,  yellow, red,    green,  yellow, red,
    green,  yellow, red,    green,  yellow, red,    green,  yellow, red,    green,
    yellow, red,    green,  yellow, red,    green,  yellow, red,    green,  yellow,
};

} // namespace

class TestLoad : public QObject
{
    Q_OBJECT

private slots:
    void colours_data();
    void colours();
    void state();
};

void TestLoad::colours_data()
{
    QTest::addColumn<int>("star");
    QTest::addColumn<Colour>("colour");
    for (std::size_t star = 0; star < coloursAfterLoad.size(); ++star) {
        QTest::addRow("star %zu", star) << int(star) << coloursAfterLoad[star];
    }
}

void TestLoad::colours()
{
    QFETCH(int, star);
    QFETCH(Colour, colour);
    LoadedQuiz quiz;
    QCOMPARE(quiz.view.starColour[std::size_t(star)], colour);
    QVERIFY(quiz.view.starVisible[std::size_t(star)]);
}

void TestLoad::state()
{
    LoadedQuiz quiz;
    QCOMPARE(quiz.view.callsOf(RecordingToolkit::Op::SetStarForeColour).size(), 30u);
    QCOMPARE(quiz.view.visibleStarCount(), 30);
    QCOMPARE(quiz.form.starStep(), 0);
    QCOMPARE(quiz.form.loopIndex(), 10);
    QCOMPARE(quiz.form.x, 0);
    QCOMPARE(quiz.form.y, 0);
    // Load leaves the clock's controls alone: the count shows nothing yet.
    QVERIFY(quiz.view.callsOf(RecordingToolkit::Op::SetLabel2Caption).empty());
    QVERIFY(quiz.view.callsOf(RecordingToolkit::Op::SetText1Text).empty());
}

QTEST_APPLESS_MAIN(TestLoad)
#include "test_load.moc"
