// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The real window with its real timers, offscreen.
#include "BoxAnswerer.h"
#include "QtText.h"
#include "Quibblemoor.h"
#include "Texts.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace
{

enum class Shade { Red, Green, Yellow, None };

// The star colour a pixel shows, if any.
Shade shadeOf(QRgb p)
{
    const bool r = qRed(p) > 200, g = qGreen(p) > 200, b = qBlue(p) < 60;
    const bool noRed = qRed(p) < 60, noGreen = qGreen(p) < 60;
    if (r && noGreen && b) {
        return Shade::Red;
    }
    if (noRed && g && b) {
        return Shade::Green;
    }
    if (r && g && b) {
        return Shade::Yellow;
    }
    return Shade::None;
}

// How many pixels of each star colour a star's rectangle shows.
QList<int> shadesIn(const QImage& image, const QRect& rect)
{
    QList<int> counts(4, 0);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++counts[int(shadeOf(image.pixel(x, y)))];
        }
    }
    return counts;
}

} // namespace

class TestWindowRunning : public QObject
{
    Q_OBJECT

private slots:
    void closingEndsWithStatusZero();
    void countShowsOneAfterASecond();
    void messageAtTwenty();
    void firstTickLightsTheRedStars();
    void text1CoversTheStarsItDriftsOver();
    void ringChasesWhileABoxIsOpen();
    void maximizeIsUndone();
};

void TestWindowRunning::closingEndsWithStatusZero()
{
    Quibblemoor program;
    BoxAnswerer answerer(BoxAnswerer::How::OK);
    QTimer::singleShot(50, &program.window(), &QWidget::close);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(!program.window().isVisible());
}

// A maximize that the window system says has come (a title bar that Qt draws
// itself offers it whatever the window's flags, and the compositor grants
// it) is undone: the window asks back to its size and its place.
void TestWindowRunning::maximizeIsUndone()
{
    Quibblemoor program;
    QWidget& window = program.window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.geometry();
    QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
        window.windowHandle(), Qt::WindowMaximized);
    QVERIFY(!(window.windowState() & Qt::WindowMaximized));
    QVERIFY(!(window.windowHandle()->windowStates() & Qt::WindowMaximized));
    QCOMPARE(window.geometry(), before);
}

// Real time: the one-second timer has to fire once. The count stays empty
// until that tick, and the tick shows 1.
void TestWindowRunning::countShowsOneAfterASecond()
{
    Quibblemoor program;
    auto* label2 = qobject_cast<QLabel*>(program.window().control("Label2"));
    QTimer* clock = program.window().control<"Timer2">();
    QCOMPARE(clock->interval(), 1000);
    int ticks = 0;
    QObject::connect(clock, &QTimer::timeout, [&ticks] { ++ticks; });
    QCOMPARE(label2->text(), "");
    QVERIFY(QTest::qWaitFor([&ticks] { return ticks > 0; }, 5000));
    QCOMPARE(label2->text(), "1");
}

// The 20th tick is fired by hand, on the real widgets.
void TestWindowRunning::messageAtTwenty()
{
    Quibblemoor program;
    program.form().x = 18;
    BoxAnswerer answerer(BoxAnswerer::How::Cancel);
    program.form().Timer2_Timer();
    QVERIFY(answerer.seen.isEmpty());
    program.form().Timer2_Timer();

    QCOMPARE(answerer.seen.size(), 1);
    const BoxAnswerer::Seen& box = answerer.seen[0];
    QCOMPARE(box.text, qtText(texts::refereeMessage));
    QCOMPARE(box.title, qtText(texts::markingTitle));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList({"确定", "取消"}));
    QCOMPARE(box.defaultButton, "确定");
    QCOMPARE(program.form().x, 2);
}

void TestWindowRunning::firstTickLightsTheRedStars()
{
    Quibblemoor program;
    program.form().Timer1_Timer();
    const QImage image = program.window().grab().toImage();
    for (int index = 0; index < 30; ++index) {
        const QList<int> shades = shadesIn(image, program.window().stars().rect(index));
        if (index % 3 == 0) {
            QVERIFY2(shades[int(Shade::Red)] > 20, qPrintable(QString::number(index)));
        } else {
            QCOMPARE(shades[int(Shade::Red)], 0);
        }
        QCOMPARE(shades[int(Shade::Green)], 0);
        QCOMPARE(shades[int(Shade::Yellow)], 0);
    }
}

// The stars lie on the window's own surface: Text1, drifting over one,
// covers it, and drifting on, shows it again.
void TestWindowRunning::text1CoversTheStarsItDriftsOver()
{
    Quibblemoor program;
    QtToolkit& window = program.window();
    const auto red = [&window] {
        return shadesIn(window.grab().toImage(), window.stars().rect(21))[int(Shade::Red)];
    };
    QVERIFY(red() > 20);
    window.setText1Left(6300); // 420 px: over star 21 at (440, 60)
    QCOMPARE(red(), 0);
    window.setText1Left(1800);
    QVERIFY(red() > 20);
}

// Real time: two 400 ms ticks of the ring while the pig's box waits for an
// answer.
void TestWindowRunning::ringChasesWhileABoxIsOpen()
{
    Quibblemoor program;
    int ticks = 0;
    QObject::connect(qobject_cast<QTimer*>(program.window().control("Timer1")), &QTimer::timeout,
                     [&ticks] { ++ticks; });
    BoxAnswerer answerer(BoxAnswerer::How::OK);
    answerer.whileOpen = [&](QMessageBox*) {
        QVERIFY(QTest::qWaitFor([&ticks] { return ticks >= 2; }));
    };
    program.form().Option1_Click();
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY(ticks >= 2);
    QCOMPARE(program.form().starStep(), ticks);
}

QTEST_MAIN(TestWindowRunning)
#include "test_window_running.moc"
