// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built program on Wayland, natively, under a private compositor (no
// Xwayland), driven as a person with a keyboard drives it: keys from a
// keyboard the compositor knows, the compositor's own close, and judged by
// what the compositor shows and by how the process ends. The compositor is
// named on the command line (`test_wayland kwin`; Compositor::byName: sway,
// headless, with wtype and grim; GNOME's mutter; KDE's KWin in an Xvfb, with
// xdotool); sway without a name. A compositor that the machine lacks skips
// the whole run, saying what is missing.
#include "Cases.h"
#include "Controls.h"
#include "Layout.h"
#include "Pixels.h"
#include "QtText.h"
#include "StopCode.h"
#include "Texts.h"
#include "Wait.h"
#include "WaylandSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QTest>

#include <cstring>
#include <memory>

namespace
{

// The compositor named on the command line.
QString compositorName = QStringLiteral("sway");

const QString markingTitle = qtText(texts::markingTitle);
const QString farewellTitle = qtText(texts::farewellTitle);

using harness::answerMs;
using harness::ControlName;
using harness::controlRect;
using harness::hasInk;
using harness::litGroup;
using harness::tabsBetween;
using harness::within;

// Tab, so many times.
QStringList tabs(int count)
{
    return QStringList(count, QStringLiteral("Tab"));
}

// The clock has ticked: the question box's background is (y, 255, 255), y
// below 255, where it was white. Each tick moves the box a pixel and a third
// to the left: a point 240 pixels into it stays inside for 30 ticks, and
// right of the question.
QPoint inQuestionBox()
{
    return controlRect("Text1").topLeft() + QPoint(240, 4);
}
bool ticked(QRgb background)
{
    return qRed(background) < 255 && qGreen(background) == 255 && qBlue(background) == 255;
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsNative();
    void windowShowsTheLayout();
    void typingReachesTheQuestionBox();
    void pigBoxFromTheKeyboard();
    void stopCodeStopsTheCount();
    void compositorCloseEndsTheProgram_data();
    void compositorCloseEndsTheProgram();
    void exitButtonEndsTheProgram_data();
    void exitButtonEndsTheProgram();
    void compositorGoingAwayEndsTheProgram();
    void titleBarOffersNoMaximize();

private:
    qint64 mainWindow() const { return session->mainWindowId(); }
    // The client once the clock has ticked: the question on cyan.
    QImage afterATick() const;
    std::optional<Compositor::View> openPigBox() const;
    // What the program wrote, less the line that sway 1.10 brings about
    // before each new virtual keyboard (a keymap event of no format, which
    // Qt's Wayland plugin reports): the test's keys, not the program's fault;
    // and less the line that Qt 6.8's Wayland plugin writes when mutter 48
    // takes the text input away from no surface ("Got leave event for surface
    // 0x0"), as it can after the program has destroyed its windows on the
    // way out: mutter's late word on a window already gone.
    QByteArray programOutput() const;

    std::unique_ptr<harness::WaylandSession> session;
};

QByteArray TestWayland::programOutput() const
{
    QByteArray kept;
    for (const QByteArray& line : session->programOutput().split('\n')) {
        const bool late = line.startsWith("qt.qpa.wayland.textinput:") &&
                          line.contains("Got leave event for surface 0x0");
        if (!line.isEmpty() && !line.contains("unknown keymap format") && !late) {
            kept += line + '\n';
        }
    }
    return kept;
}

void TestWayland::initTestCase()
{
    qInfo("compositor: %s", qPrintable(compositorName));
    const QString lacking = Compositor::lacking(compositorName);
    if (!lacking.isEmpty()) {
        QSKIP(qPrintable(lacking));
    }
    // Ctrl-C ends the waits: the case fails and everything is taken down in
    // order, the runtime folder too.
    harness::stopOnSignals();
}

// Each case runs on a compositor of its own, the program just started on it.
void TestWayland::init()
{
    session = std::make_unique<harness::WaylandSession>(compositorName, 30000);
    QVERIFY2(session->error().isEmpty(), qPrintable(session->error()));
}

// A failed case leaves its last screen and the program's output (under mutter
// with its side of the Wayland protocol) beside the test for a look.
void TestWayland::cleanup()
{
    if (QTest::currentTestFailed() && session) {
        const QString file =
            QDir::current().filePath(QStringLiteral("wayland-%1.png")
                                         .arg(QString::fromLatin1(QTest::currentTestFunction())));
        session->compositor().grabScreen().save(file);
        qWarning() << "screen saved to" << file;
        QFile::copy(QDir(session->compositor().folder()).filePath(QStringLiteral("program.log")),
                    file + QStringLiteral(".log"));
    }
    session.reset();
}

QImage TestWayland::afterATick() const
{
    QImage client;
    const bool seen = within(answerMs, [&] {
        client = session->grabClient();
        return !client.isNull() && ticked(client.pixel(inQuestionBox()));
    });
    return seen ? client : QImage();
}

std::optional<Compositor::View> TestWayland::openPigBox() const
{
    if (!session->keysTo(mainWindow(), tabs(tabsBetween("Text1", "Option1")) << "space",
                         answerMs)) {
        return std::nullopt;
    }
    return session->waitForBox(markingTitle, answerMs);
}

// A window of its own on the compositor (xdg_shell: Xwayland is off), which
// the compositor matches to the menu entry by its app id (where it tells),
// at the layout's size.
void TestWayland::windowIsNative()
{
    const Compositor::View window = session->mainWindow();
    QCOMPARE(window.shell, QStringLiteral("xdg_shell"));
    QCOMPARE(window.appId, QStringLiteral(QUIBBLEMOOR_APP_ID));
    QCOMPARE(window.client.size(), QSize(layout::pixels(layout::form1.clientWidth),
                                         layout::pixels(layout::form1.clientHeight)));
}

// What sway shows once the clock has ticked: the question on its cyan
// background, ten lit stars of one colour group, and ink where the labels'
// and the buttons' texts are.
void TestWayland::windowShowsTheLayout()
{
    const QImage client = afterATick();
    QVERIFY2(!client.isNull() && ticked(client.pixel(inQuestionBox())), "no cyan question box");
    QVERIFY2(hasInk(client.copy(controlRect("Text1"))), "no question in its box");
    QString seen;
    // A look between two ticks shows one whole group; the stars' repaint is
    // one frame on Wayland.
    QVERIFY2(litGroup(client, &seen) >= 0, qPrintable(QStringLiteral("lit: ") + seen));
    for (const ControlName name :
         {ControlName("Label3"), ControlName("Label4"), ControlName("Label2"),
          ControlName("Frame1"), ControlName("Option1"), ControlName("Option2"),
          ControlName("Command1"), ControlName("Command2")}) {
        QVERIFY2(hasInk(client.copy(controlRect(name))),
                 qPrintable(QStringLiteral("no text in %1").arg(qtText(name.control().name))));
    }
}

// The focus starts in the question box, so what is typed lands there with no
// click. The clock's ticks write the question over it, so it shows from the
// typing to the next tick: a look that finds no typed text but a new count
// came after a tick and tells nothing; then the typing is done again. (On a
// loaded machine a look can take most of a second.)
void TestWayland::typingReachesTheQuestionBox()
{
    const QRect box = controlRect("Text1");
    // Right of the question's last character, where only typed text draws,
    // and inside the box for the first 25 ticks.
    const QRect tail(inQuestionBox().x() - 40, box.top() + 4, 45, box.height() - 8);
    const QRect count = controlRect("Label2");
    QImage client = afterATick();
    QVERIFY2(!client.isNull(), "the clock does not tick");
    QVERIFY2(!hasInk(client.copy(tail)), "ink in the question box before any typing");
    int typings = 0;
    bool typed = false;
    bool landed = false;
    QImage countWhenTyped;
    QVERIFY2(within(answerMs,
                    [&] {
                        if (!typed) {
                            countWhenTyped = client.copy(count);
                            typed = session->typeTo(mainWindow(), QStringLiteral("WWWWWWWWWW"),
                                                    answerMs);
                            typings += typed ? 1 : 0;
                        }
                        client = session->grabClient();
                        landed = hasInk(client.copy(tail));
                        typed = typed && client.copy(count) == countWhenTyped;
                        return landed;
                    }),
             qPrintable(QStringLiteral("what was typed did not reach the question box (%1 times)")
                            .arg(typings)));
    qInfo("typed %d times", typings);
}

// Tab to the animals, Space picks the pig: the referee's box, which takes the
// keyboard; Escape answers it and the quiz runs on.
void TestWayland::pigBoxFromTheKeyboard()
{
    const auto box = openPigBox();
    QVERIFY2(box, "no box after Tab and Space");
    QVERIFY2(session->keysTo(box->id, {QStringLiteral("Escape")}, answerMs),
             "the box did not get the focus");
    QVERIFY2(session->waitUntilGone(box->id, answerMs), "Escape did not close the box");
    QVERIFY(session->program().isRunning());
    QVERIFY(session->compositor().view(mainWindow()));
}

// The stop code typed into the small box, then Talvoren指令 pressed with
// Space: no box, and the count stays. That it stays needs the program's own
// time to pass: it must not change while the star ring moves on six times
// (two seconds of the program's clock, in which the count would tick twice).
void TestWayland::stopCodeStopsTheCount()
{
    const QImage countBefore = session->grabControl("Label2");
    QVERIFY2(within(answerMs, [&] { return session->grabControl("Label2") != countBefore; }),
             "the count does not run");
    const QImage exitButton = session->grabControl("Command2");
    QVERIFY(session->keysTo(mainWindow(), tabs(tabsBetween("Text1", "Text2")), answerMs));
    QVERIFY(session->typeTo(mainWindow(), qtText(stopCode), answerMs));
    // The Tab after Space takes the focus on to 退出 once the press has been
    // handled; a box would have taken it instead.
    QVERIFY(session->keysTo(mainWindow(),
                            tabs(tabsBetween("Text2", "Command1"))
                                << "space" << tabs(tabsBetween("Command1", "Command2")),
                            answerMs));
    QVERIFY2(within(answerMs,
                    [&] {
                        return !session->boxes().empty() ||
                               session->grabControl("Command2") != exitButton;
                    }),
             "the focus did not move on");
    QVERIFY2(session->boxes().empty(), "the stop code brought a box");

    const QImage frozen = session->grabControl("Label2");
    QVERIFY2(harness::ringSteps(6, answerMs, [this] { return session->grabClient(); }),
             "the star ring stopped");
    QCOMPARE(session->grabControl("Label2"), frozen);
    QVERIFY(session->boxes().empty());
    QVERIFY(session->program().isRunning());
}

void TestWayland::compositorCloseEndsTheProgram_data()
{
    QTest::addColumn<bool>("withBox");
    for (const cases::CloseCase& row : cases::closeCases()) {
        if (row.endToEnd) {
            QTest::newRow(row.name) << (row.open == cases::OpenBox::Pig);
        }
    }
}

// The compositor's close (what a close button sends; under mutter, Alt+F4,
// or the title bar's close button for a window without the focus; under
// KWin, the close button of its title bar) ends the
// program at once with 0, also while a box is open, and nothing comes after
// it: no box, no word on stderr.
void TestWayland::compositorCloseEndsTheProgram()
{
    QFETCH(bool, withBox);
    if (withBox) {
        QVERIFY2(openPigBox(), "no box after Tab and Space");
    }
    QSet<qint64> before;
    for (const Compositor::View& v : session->boxes()) {
        before.insert(v.id);
    }
    QVERIFY(session->compositor().close(mainWindow()));
    bool boxSeen = false;
    const bool ended = within(answerMs, [&] {
        for (const Compositor::View& v : session->boxes()) {
            boxSeen = boxSeen || !before.contains(v.id);
        }
        return session->program().waitForEnd(0);
    });
    QVERIFY2(!boxSeen, "closing the window brought a box");
    QVERIFY2(ended, "still running after the compositor's close");
    QVERIFY2(session->program().exitCode() == 0, session->programOutput().constData());
    QCOMPARE(programOutput(), QByteArray());
}

void TestWayland::exitButtonEndsTheProgram_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Return: 确定") << QStringLiteral("Return");
    QTest::newRow("Escape: 取消") << QStringLiteral("Escape");
}

// 退出 pressed from the keyboard: the joke, and whichever way it is answered,
// the end, with 0.
void TestWayland::exitButtonEndsTheProgram()
{
    QFETCH(QString, key);
    QVERIFY(
        session->keysTo(mainWindow(), tabs(tabsBetween("Text1", "Command2")) << "space", answerMs));
    const auto box = session->waitForBox(farewellTitle, answerMs);
    QVERIFY2(box, "no 再见啦 box");
    QVERIFY(session->program().isRunning());
    QVERIFY2(session->keysTo(box->id, {key}, answerMs), "the box did not get the focus");
    QVERIFY2(session->program().waitForEnd(answerMs), "still running after the answer");
    QVERIFY2(session->program().exitCode() == 0, session->programOutput().constData());
}

// When the desktop session ends under it, the program ends too: Qt's Wayland
// plugin says that its connection broke and ends it with a failing status
// (1 in Qt 6.4, 255 in Qt 6.8); a crash would be a fault.
void TestWayland::compositorGoingAwayEndsTheProgram()
{
    session->compositor().quit();
    QVERIFY2(session->program().waitForEnd(answerMs), "the program outlived the compositor");
    const int status = session->program().exitCode();
    const QByteArray said = programOutput();
    QVERIFY2(status > 0, qPrintable(QStringLiteral("status %1: %2").arg(status).arg(said)));
    QVERIFY2(said.contains("Wayland"), said.constData());
}

// Where Qt draws the title bar (mutter has none of its own), the window keeps
// its one size and its place: Qt's title bar (6.4's and 6.8's alike) shows a
// maximize button whatever the window's flags, and pressing it leaves the
// window where it was. Its buttons are the title bar's ink right of the title: the close
// button rightmost, maximize, when there is one, next to it. Where the
// compositor draws the title bar and says what it allows (KWin), it offers
// no maximize, and a double click on the title bar, its way to maximize,
// leaves the window as it was. The program's own time passes (two steps of
// the star ring) for the compositor to have answered the press.
void TestWayland::titleBarOffersNoMaximize()
{
    const Compositor::View before = session->mainWindow();
    // Above the inside, between the borders.
    const QRect bar(QPoint(before.client.left(), before.frame.top()),
                    QSize(before.client.width(), before.client.top() - before.frame.top()));
    if (session->compositor().clientDecorated()) {
        QVERIFY2(bar.height() > 0, "no title bar");
        const std::vector<std::pair<int, int>> buttons =
            harness::titleBarButtons(session->compositor().grab(bar));
        QVERIFY2(!buttons.empty(), "the title bar has no close button");
        // Where maximize is, or would be: left of the close button, as far
        // again as the close button's own width and a gap.
        const int closeWidth = buttons.front().second - buttons.front().first + 1;
        const int maximizeX = buttons.size() > 1 ? (buttons[1].first + buttons[1].second) / 2
                                                 : buttons.front().first - closeWidth;
        qInfo("title bar buttons found: %lld", qlonglong(buttons.size()));
        QVERIFY(session->compositor().click(bar.topLeft() + QPoint(maximizeX, bar.height() / 2)));
    } else if (before.maximizable) {
        QVERIFY2(bar.height() > 0, "no title bar");
        QVERIFY2(!*before.maximizable, "the compositor offers to maximize the window");
        // The title bar's middle, clear of its buttons (its title is no
        // button).
        QVERIFY(session->compositor().doubleClick(bar.center()));
    } else {
        QSKIP("the compositor's title bar has no buttons");
    }
    QVERIFY2(harness::ringSteps(2, answerMs, [this] { return session->grabClient(); }),
             "the star ring stopped");
    const Compositor::View after = session->mainWindow();
    QCOMPARE(after.frame, before.frame);
    QVERIFY(session->program().isRunning());
}

// `test_wayland [sway|mutter|kwin] [Qt Test's options]`: the name is ours,
// the rest Qt Test's.
int main(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    if (argc > 1 && argv[1][0] != '-') {
        for (const char* name : {"sway", "mutter", "kwin"}) {
            if (std::strcmp(argv[1], name) == 0) {
                compositorName = QString::fromLatin1(name);
                arguments.erase(arguments.begin() + 1);
                break;
            }
        }
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    QCoreApplication app(count, arguments.data());
    TestWayland test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, count, arguments.data());
}
#include "test_wayland.moc"
