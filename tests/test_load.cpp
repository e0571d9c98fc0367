// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Start-up: what Load leaves behind, before any timer has ticked.
#include "Form1.h"
#include "Printing.h"
#include "RecordingToolkit.h"
#include "Texts.h"

#include <QTest>

using Event = RecordingToolkit::Event;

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
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // Three groups round the ring: 0, 3, ... red; 1, 4, ... green; 2, 5, ... yellow.
    for (int star = 0; star < 30; ++star) {
        const int group = star % 3;
        QTest::addRow("star %d", star) << star << (group == 1 ? 0 : 255) << 255 * (group != 0) << 0;
    }
}

void TestLoad::colours()
{
    QFETCH(int, star);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    RecordingToolkit view;
    Form1 form(view);
    view.fire(Event::Load);
    QCOMPARE(view.starColour[std::size_t(star)], (Colour{red, green, blue}));
    QVERIFY(view.starVisible[std::size_t(star)]);
}

void TestLoad::state()
{
    RecordingToolkit view;
    Form1 form(view);
    view.fire(Event::Load);

    QCOMPARE(view.callsOf(RecordingToolkit::Op::SetStarForeColour).size(), 30u);
    QCOMPARE(view.visibleStarCount(), 30);
    QCOMPARE(form.starStep(), 0);
    QCOMPARE(form.loopIndex(), 10);
    QCOMPARE(form.x, 0);
    QCOMPARE(form.y, 0);
    // The count shows nothing yet; the question is in its box.
    QVERIFY(view.callsOf(RecordingToolkit::Op::SetLabel2Caption).empty());
    const auto written = view.callsOf(RecordingToolkit::Op::SetText1Text);
    QCOMPARE(written.size(), 1u);
    QCOMPARE(written.front().text, std::string(texts::question));
}

QTEST_APPLESS_MAIN(TestLoad)
#include "test_load.moc"
