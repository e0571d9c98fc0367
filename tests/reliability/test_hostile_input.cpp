// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Hostile input through the real widgets, offscreen: typing into Text1 while
// it drifts and is rewritten, a megabyte pasted into both boxes, storms of
// clicks and keys on every control. Both clocks run fast here, so the count
// reaches 20 and the referee's box comes within a fraction of a second. Every
// box is answered as it opens. Nothing may crash or hang, every box must
// close again, and afterwards the window must still run its clocks.
// QUIBBLEMOOR_SEED repeats a run. It takes a few seconds of real time: the
// typing waits for forty clock ticks, and the storms open and answer some two
// thousand real modal boxes.
#include "BoxAnswerer.h"
#include "QtText.h"
#include "Quibblemoor.h"
#include "Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

namespace
{

quint64 seedToUse()
{
    const QByteArray given = qgetenv("QUIBBLEMOOR_SEED");
    return given.isEmpty() ? QRandomGenerator::global()->generate64() : given.toULongLong();
}

// The program with its clocks a hundred times faster.
struct FastProgram {
    Quibblemoor program;
    QtToolkit& view = program.window();
    QTimer* timer1 = view.control<"Timer1">();
    QTimer* timer2 = view.control<"Timer2">();
    QLineEdit* text1 = view.control<"Text1">();
    QLineEdit* text2 = view.control<"Text2">();
    QLabel* label2 = view.control<"Label2">();
    int ringTicks = 0;
    int clockTicks = 0;

    FastProgram()
    {
        timer1->setInterval(4);
        timer2->setInterval(10);
        QObject::connect(timer1, &QTimer::timeout, [this] { ++ringTicks; });
        QObject::connect(timer2, &QTimer::timeout, [this] { ++clockTicks; });
    }

    QWidget* widget(const char* name) { return qobject_cast<QWidget*>(view.control(name)); }

    // The window still runs: the ring ticks on, and the clock too unless it
    // was stopped.
    bool stillRunning()
    {
        const int ticksBefore = ringTicks;
        const QString countBefore = label2->text();
        const bool clockRuns = timer2->isActive();
        return QTest::qWaitFor([&] {
            return ringTicks > ticksBefore + 2 && (!clockRuns || label2->text() != countBefore);
        });
    }
};

// Key presses that carry any text, as an input method delivers it.
void type(QWidget* into, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, into, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestHostileInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typeWhileItDrifts();
    void pasteAMegabyte_data();
    void pasteAMegabyte();
    void storm_data();
    void storm();

private:
    quint64 seed = 0;
    QRandomGenerator random;
};

namespace
{

QtMessageHandler testlibHandler = nullptr;

// The offscreen platform warns about every box it sizes; that is no fault.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support propagateSizeHints"))) {
        testlibHandler(type, context, message);
    }
}

} // namespace

void TestHostileInput::initTestCase()
{
    testlibHandler = qInstallMessageHandler(quietOffscreen);
    seed = seedToUse();
    random.seed(seed);
    qInfo("seed %llu (QUIBBLEMOOR_SEED=%llu repeats this run)", seed, seed);
}

// Keys typed into Text1 mix with the question that each tick writes back; the
// tick after the typing stops leaves just the question.
void TestHostileInput::typeWhileItDrifts()
{
    BoxAnswerer answerer(BoxAnswerer::AtRandom{random.generate64()});
    FastProgram window;
    const QString keys = QStringLiteral("abc 猪驴狗？!\t");
    QSet<int> lefts;
    // Long enough for the count to pass 20 and bring the referee's box.
    for (int k = 0; k < 3000 || window.clockTicks < 40; ++k) {
        const int pick = random.bounded(10);
        if (pick < 6) {
            type(window.text1, QString(keys[random.bounded(keys.size())]));
        } else if (pick < 7) {
            type(window.text1, QStringLiteral("谁会赢"));
        } else if (pick < 8) {
            QTest::keyClick(window.text1, Qt::Key_Backspace);
        } else if (pick < 9) {
            QTest::keyClick(window.text1, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::mouseClick(window.text1, Qt::LeftButton, {},
                              QPoint(random.bounded(window.text1->width()),
                                     random.bounded(window.text1->height())));
        }
        if (k % 50 == 0) {
            QCoreApplication::processEvents();
            lefts.insert(window.text1->x());
        }
    }
    QVERIFY2(lefts.size() > 3, "Text1 did not drift while it was typed into");
    QVERIFY(window.stillRunning());
    QCOMPARE(window.text1->text(), qtText(texts::question));
    QVERIFY(!answerer.seen.isEmpty());
}

// A box keeps at most its maxLength characters of a paste (256, from the
// layout table): the rest is cut.
void TestHostileInput::pasteAMegabyte_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("ASCII") << QStringLiteral("quillbarton ");
    QTest::newRow("Chinese") << QStringLiteral("猪和驴赛跑，狗当裁判，谁会赢？");
    QTest::newRow("line breaks, tabs, controls")
        << QString::fromUtf16(u"a\nb\r\nc\td\u0000e\u0007\u001b[2J");
    QTest::newRow("lone surrogates, combining marks, right-to-left")
        << QString::fromUtf16(u"\xd800x\xdc00y\u0301\u0301\u200f\u202eabc\ufeff");
}

void TestHostileInput::pasteAMegabyte()
{
    QFETCH(QString, unit);
    BoxAnswerer answerer(BoxAnswerer::AtRandom{random.generate64()});
    FastProgram window;
    QString megabyte;
    while (megabyte.size() * 2 < 1 << 20) {
        megabyte += unit;
    }
    QApplication::clipboard()->setText(megabyte);
    for (QLineEdit* box : {window.text1, window.text2}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        if (box->text().isEmpty()) { // a platform without a clipboard
            box->insert(megabyte);
        }
        QVERIFY(!box->text().isEmpty());
        QVERIFY(box->text().size() <= box->maxLength());
        QCoreApplication::processEvents();
    }
    const qsizetype opened = answerer.seen.size();
    QTest::mouseClick(window.widget("Command1"), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), opened + 1);
    QCOMPARE(answerer.seen.last().text, qtText(texts::about)); // no code matches
    QVERIFY(window.timer2->isActive());
    QVERIFY(window.stillRunning());
    QCOMPARE(window.text1->text(), qtText(texts::question));
}

void TestHostileInput::storm_data()
{
    QTest::addColumn<QString>("target");
    for (const char* name :
         {"Option1", "Option2", "Command1", "Command2", "Text1", "Text2", "Frame1", "Label2"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
    QTest::newRow("a star") << QStringLiteral("star");
    QTest::newRow("anywhere in the window") << QString();
}

// Two thousand clicks and keys on one control, boxes answered as they come.
void TestHostileInput::storm()
{
    QFETCH(QString, target);
    BoxAnswerer answerer(BoxAnswerer::AtRandom{random.generate64()});
    FastProgram window;
    const std::string name = target.toStdString();
    QWidget* aim = &window.view;
    if (!target.isEmpty() && target != "star") {
        aim = window.widget(name.c_str());
    }
    QVERIFY(aim);
    // A star is painted on the window: the clicks land on the window there.
    const QRect area =
        target == "star" ? window.view.stars().rect(int(random.bounded(30))) : aim->rect();
    const Qt::Key keys[] = {Qt::Key_Space,  Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                            Qt::Key_Tab,    Qt::Key_Left,   Qt::Key_Down,  Qt::Key_Backspace,
                            Qt::Key_Delete, Qt::Key_A,      Qt::Key_Q,     Qt::Key_F4};
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                       Qt::MiddleButton};
    for (int k = 0; k < 2000; ++k) {
        QWidget* into = aim;
        QPoint at(area.x() + random.bounded(area.width()),
                  area.y() + random.bounded(area.height()));
        if (aim == &window.view) { // the control under the point, as a real click
            QWidget* child = window.view.childAt(at);
            if (child == window.widget("Command2")) {
                continue; // the exit has a row of its own
            }
            if (child) {
                at = child->mapFrom(&window.view, at);
                into = child;
            }
        }
        if (k % 2 == 0) {
            QTest::mouseClick(into, buttons[random.bounded(4)], {}, at);
        } else {
            const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                  Qt::ControlModifier, Qt::AltModifier};
            QTest::keyClick(into, keys[random.bounded(int(std::size(keys)))],
                            mods[random.bounded(4)]);
        }
        if (k % 20 == 0) {
            QCoreApplication::processEvents();
        }
    }
    QCoreApplication::processEvents();
    qInfo("%lld boxes opened and answered", qlonglong(answerer.seen.size()));
    QVERIFY(!openBox());
    if (target == "Command2") {
        // The first press ends the program; nothing after it may open a box.
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY(!window.timer1->isActive() && !window.timer2->isActive());
        QVERIFY(!window.view.isVisible());
    } else {
        // Only the exit closes the window, and its row is apart.
        QVERIFY2(window.view.isVisible(), "the window closed on its own");
        QVERIFY(window.stillRunning());
    }
}

QTEST_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
