// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The star ring, tick by tick against the recording stand-in.
#include "Form1.h"
#include "Printing.h"
#include "RecordingToolkit.h"

#include <QTest>

using Event = RecordingToolkit::Event;
using Op = RecordingToolkit::Op;

namespace
{

// 0: red (stars 0, 3, ...), 1: green (1, 4, ...), 2: yellow (2, 5, ...).
// -1 when the lit stars are not exactly one whole group.
int litGroup(const RecordingToolkit& view)
{
    // A group matches only when every one of the 30 stars is visible exactly when its number
    // modulo 3 equals the group; with stars 1, 4, … 28 alone visible the answer is 1, while no
    // star lit, two groups lit or a stray star give -1.
    for (int group = 0; group < 3; ++group) {
        bool exactly = true;
        for (int star = 0; star < 30; ++star) {
            exactly = exactly && view.starVisible[std::size_t(star)] == (star % 3 == group);
        }
        if (exactly) {
            return group;
        }
    }
    return -1;
}

} // namespace

// Each slot builds its own view and form and fires Load before any tick, so no state carries from
// one test to the next.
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
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("step");
    // After t ticks the lit group is (t - 1) % 3 and the step counts 1 to 30, then wraps: 30 ticks
    // give group 29 % 3 = 2 at step 30, and the 31st gives group 0 at step 1.
    QTest::newRow("1") << 1 << 0 << 1;
    QTest::newRow("2") << 2 << 1 << 2;
    QTest::newRow("3") << 3 << 2 << 3;
    QTest::newRow("30") << 30 << 2 << 30;
    QTest::newRow("31: wraps to 1") << 31 << 0 << 1;
    QTest::newRow("32") << 32 << 1 << 2;
}

void TestStarRing::groupOnTick()
{
    QFETCH(int, ticks);
    QFETCH(int, group);
    QFETCH(int, step);
    RecordingToolkit view;
    Form1 form(view);
    view.fire(Event::Load);
    for (int t = 0; t < ticks; ++t) {
        view.fire(Event::Timer1);
    }
    QCOMPARE(litGroup(view), group);
    // Ten stars, one whole group of the 30.
    QCOMPARE(view.visibleStarCount(), 10);
    QCOMPARE(form.starStep(), step);
}

void TestStarRing::chasesWithoutBreak()
{
    RecordingToolkit view;
    Form1 form(view);
    view.fire(Event::Load);
    // Snapshot after Load, so that the ticks can be shown to leave colours and colour calls
    // untouched.
    const auto coloursAfterLoad = view.starColour;
    const auto colourCalls = view.callsOf(Op::SetStarForeColour).size();

    // Checked after every one of 100 ticks, past three wraps of the step, not only at the end.
    for (int t = 1; t <= 100; ++t) {
        view.fire(Event::Timer1);
        QCOMPARE(litGroup(view), (t - 1) % 3);
        QVERIFY(form.starStep() >= 1 && form.starStep() <= 30);
        QVERIFY(form.loopIndex() <= 30);
    }
    // Only visibility changes; the colours stay as Load set them.
    QCOMPARE(view.callsOf(Op::SetStarForeColour).size(), colourCalls);
    QVERIFY(view.starColour == coloursAfterLoad);
}

QTEST_APPLESS_MAIN(TestStarRing)
#include "test_star_ring.moc"
