// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The buttons of the real window, offscreen.
#include "BoxAnswerer.h"
#include "Cases.h"
#include "ProcessMemory.h"
#include "QtText.h"
#include "Quibblemoor.h"
#include "Texts.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace
{

QWidget* widget(Quibblemoor& program, const char* name)
{
    return qobject_cast<QWidget*>(program.window().control(name));
}

} // namespace

class TestWindowButtons : public QObject
{
    Q_OBJECT

private slots:
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
    void closeRequestEndsTheProgram_data();
    void closeRequestEndsTheProgram();
    void onlyTheExactCodeStops_data();
    void onlyTheExactCodeStops();
    void pastesStayBounded_data();
    void pastesStayBounded();
    void nothingIsLeftAfterTheEnd_data();
    void nothingIsLeftAfterTheEnd();
    void noEventReachesTheQuizAfterTheEnd_data();
    void noEventReachesTheQuizAfterTheEnd();
    void animalTakesAClickAnywhere_data();
    void animalTakesAClickAnywhere();
};

void TestWindowButtons::animalTakesAClickAnywhere_data()
{
    QTest::addColumn<QString>("animal");
    QTest::addColumn<QString>("text");
    QTest::newRow("猪") << "Option1" << qtText(texts::pigMessage);
    QTest::newRow("驴") << "Option2" << qtText(texts::donkeyMessage);
}

// An animal is picked by a click anywhere in its button's rectangle, also
// right of its label, which is fitted smaller than the button.
void TestWindowButtons::animalTakesAClickAnywhere()
{
    QFETCH(QString, animal);
    QFETCH(QString, text);
    Quibblemoor program;
    QWidget* button = widget(program, animal.toStdString().c_str());
    BoxAnswerer answerer(BoxAnswerer::How::OK);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(button->width() - 2, button->height() / 2));
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.first().text, text);
}

void TestWindowButtons::exitEndsTheProgram_data()
{
    QTest::addColumn<BoxAnswerer::How>("how");
    for (const cases::ExitAnswer& row : cases::exitAnswers()) {
        QTest::newRow(row.name) << row.answer;
    }
}

// The exit ends the program: the window closes and both clocks stop, so no
// handler can run afterwards.
void TestWindowButtons::exitEndsTheProgram()
{
    QFETCH(BoxAnswerer::How, how);
    const int answer = cases::codeOf(how);
    Quibblemoor program;
    BoxAnswerer answerer(how);
    QTimer::singleShot(0, [&] { QTest::mouseClick(widget(program, "Command2"), Qt::LeftButton); });
    QCOMPARE(QApplication::exec(), 0);

    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, qtText(texts::exitText));
    QCOMPARE(answerer.seen[0].title, qtText(texts::farewellTitle));
    QCOMPARE(program.form().x, answer);
    QVERIFY(!program.window().isVisible());
    QVERIFY(!program.window().control<"Timer1">()->isActive());
    QVERIFY(!program.window().control<"Timer2">()->isActive());
}

void TestWindowButtons::closeRequestEndsTheProgram_data()
{
    QTest::addColumn<cases::OpenBox>("open");
    QTest::addColumn<QString>("title"); // the box's; empty: none is open
    for (const cases::CloseCase& row : cases::closeCases()) {
        const QString title = row.open == cases::OpenBox::None       ? QString()
                              : row.open == cases::OpenBox::Farewell ? qtText(texts::farewellTitle)
                                                                     : qtText(texts::markingTitle);
        QTest::newRow(row.name) << row.open << title;
    }
}

// The close request comes the way a window system sends it, while the box
// waits for an answer (it never gets one). Real time: the referee's box comes
// with the next tick of the clock, up to a second. After the end both clocks
// have stopped.
void TestWindowButtons::closeRequestEndsTheProgram()
{
    QFETCH(cases::OpenBox, open);
    QFETCH(QString, title);
    Quibblemoor program;
    const auto closeRequest = [&program] {
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
            program.window().windowHandle());
    };
    BoxAnswerer answerer(BoxAnswerer::LeaveOpen{});
    answerer.whileOpen = [&closeRequest](QMessageBox*) { closeRequest(); };
    program.form().x = 19;
    QTimer::singleShot(0, [&] {
        if (open == cases::OpenBox::None) {
            closeRequest();
        } else if (open != cases::OpenBox::Referee) {
            const char* button = open == cases::OpenBox::Pig ? "Option1" : "Command2";
            QTest::mouseClick(widget(program, button), Qt::LeftButton);
        }
    });
    // A lost request would leave the program running: 1 after five seconds.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    giveUp.callOnTimeout([] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    QCOMPARE(QApplication::exec(), 0);

    QStringList seen;
    for (const BoxAnswerer::Seen& box : answerer.seen) {
        seen << box.title;
    }
    QCOMPARE(seen, title.isEmpty() ? QStringList() : QStringList{title});
    QVERIFY(!openBox());
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        QVERIFY2(!window->isVisible(), qPrintable(window->windowTitle()));
    }
    QVERIFY(!program.window().control<"Timer1">()->isActive());
    QVERIFY(!program.window().control<"Timer2">()->isActive());
}

// Whatever is pasted into the small box, only the exact code stops the clock;
// anything else brings the about text. Neither clears the box.
void TestWindowButtons::onlyTheExactCodeStops_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("stops");
    for (const cases::StopCodeCase& c : cases::stopCodeCases()) {
        QTest::newRow(c.name) << c.text << c.stops;
    }
}

void TestWindowButtons::onlyTheExactCodeStops()
{
    QFETCH(QString, pasted);
    QFETCH(bool, stops);
    Quibblemoor program;
    auto* text2 = qobject_cast<QLineEdit*>(widget(program, "Text2"));
    auto* timer2 = qobject_cast<QTimer*>(program.window().control("Timer2"));
    text2->setFocus();
    QApplication::clipboard()->setText(pasted);
    QTest::keySequence(text2, QKeySequence::Paste);
    const QString inBox = text2->text();
    QCOMPARE(inBox, pasted.left(text2->maxLength()));

    BoxAnswerer answerer(BoxAnswerer::How::Cancel);
    QTest::mouseClick(widget(program, "Command1"), Qt::LeftButton);
    QCOMPARE(text2->text(), inBox);
    if (stops) {
        QVERIFY(answerer.seen.isEmpty());
        QVERIFY(!timer2->isActive());
        QCOMPARE(program.form().x, 0);
    } else {
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].text, qtText(texts::about));
        QCOMPARE(answerer.seen[0].title, qtText(texts::farewellTitle));
        QVERIFY(timer2->isActive());
        QCOMPARE(program.form().x, 2);
    }
    QVERIFY(program.window().isVisible());
}

void TestWindowButtons::pastesStayBounded_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("Text2") << "Text2";
    // Once the clock is stopped, nothing rewrites the question box.
    QTest::newRow("Text1, the clock stopped") << "Text1";
}

// A megabyte pasted over the box's text again and again: the box keeps a
// short text, and the undo history grows by no more than that. Unbounded,
// every paste added some 1.2 MB.
void TestWindowButtons::pastesStayBounded()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer holds freed memory in its quarantine, so the resident size grows "
          "with every paste whatever the box keeps");
#endif
    QFETCH(QString, box);
    Quibblemoor program;
    auto* text2 = qobject_cast<QLineEdit*>(widget(program, "Text2"));
    text2->setText(qtText(stopCode));
    QTest::mouseClick(widget(program, "Command1"), Qt::LeftButton);
    auto* edit = qobject_cast<QLineEdit*>(widget(program, box.toLatin1().constData()));
    edit->setFocus();
    QString megabyte;
    while (megabyte.size() * 2 < 1 << 20) {
        megabyte += QStringLiteral("猪和驴赛跑，狗当裁判，谁会赢？");
    }
    QApplication::clipboard()->setText(megabyte);
    const auto pasteOver = [edit](int times) {
        for (int k = 0; k < times; ++k) {
            QTest::keySequence(edit, QKeySequence::SelectAll);
            QTest::keySequence(edit, QKeySequence::Paste);
        }
    };
    // The first pastes bring the clipboard's copy and the text's buffers.
    pasteOver(5);
    const long before = harness::residentKiB(QCoreApplication::applicationPid()).value_or(-1);
    pasteOver(30);
    const long grown =
        harness::residentKiB(QCoreApplication::applicationPid()).value_or(-1) - before;
    QVERIFY2(grown < 2048, qPrintable(QStringLiteral("%1 KiB more after 30 pastes").arg(grown)));
    QVERIFY(megabyte.startsWith(edit->text()));
    QVERIFY(edit->text().size() < 1024);
}

// How the program ends.
enum class End { Exit, CloseRequest, CloseWithoutLoop };

void TestWindowButtons::nothingIsLeftAfterTheEnd_data()
{
    QTest::addColumn<End>("end");
    QTest::newRow("退出, then 确定") << End::Exit;
    QTest::newRow("the window system's close request") << End::CloseRequest;
    QTest::newRow("closed with no event loop running") << End::CloseWithoutLoop;
}

// Once the program has ended, no quit of it is left over: the next event loop
// in this process (a later box's, say) runs until it is told to stop.
void TestWindowButtons::nothingIsLeftAfterTheEnd()
{
    QFETCH(End, end);
    {
        Quibblemoor program;
        BoxAnswerer answerer(BoxAnswerer::How::OK);
        if (end == End::CloseWithoutLoop) {
            program.window().close();
        } else {
            QTimer::singleShot(0, [&program, end] {
                if (end == End::Exit) {
                    QTest::mouseClick(widget(program, "Command2"), Qt::LeftButton);
                } else {
                    QWindowSystemInterface::handleCloseEvent<
                        QWindowSystemInterface::SynchronousDelivery>(
                        program.window().windowHandle());
                }
            });
            QCOMPARE(QApplication::exec(), 0);
        }
        QVERIFY(!program.window().isVisible());
    }
    QCoreApplication::processEvents();
    QEventLoop next;
    QTimer::singleShot(0, &next, [&next] { next.exit(7); });
    QCOMPARE(next.exec(), 7);
}

void TestWindowButtons::noEventReachesTheQuizAfterTheEnd_data()
{
    QTest::addColumn<QString>("source");
    for (const char* source : {"Timer1", "Timer2", "Option1", "Option2", "Command1", "Command2"}) {
        QTest::newRow(source) << source;
    }
}

// Once the window has finished, it hands the quiz nothing more: a tick that
// comes after the end, a button clicked by then (its signal still fires) find
// no handler run, the quiz as the exit left it. The quiz relies on this (and
// the recording stand-in does the same for the logic's tests).
void TestWindowButtons::noEventReachesTheQuizAfterTheEnd()
{
    QFETCH(QString, source);
    Quibblemoor program;
    BoxAnswerer answerer(BoxAnswerer::How::OK);
    QTimer::singleShot(0, [&] { QTest::mouseClick(widget(program, "Command2"), Qt::LeftButton); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(answerer.seen.size(), 1);
    const int step = program.form().starStep();
    const QString count = qobject_cast<QLabel*>(widget(program, "Label2"))->text();

    QObject* target = program.window().control(source.toLatin1().constData());
    if (auto* timer = qobject_cast<QTimer*>(target)) {
        bool ticked = false;
        QObject::connect(timer, &QTimer::timeout, [&ticked] { ticked = true; });
        timer->start(0);
        QVERIFY(QTest::qWaitFor([&ticked] { return ticked; }));
        timer->stop();
    } else {
        qobject_cast<QAbstractButton*>(target)->click();
    }
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(program.form().x, int(OK));
    QCOMPARE(program.form().starStep(), step);
    QCOMPARE(qobject_cast<QLabel*>(widget(program, "Label2"))->text(), count);
}

QTEST_MAIN(TestWindowButtons)
#include "test_window_buttons.moc"
