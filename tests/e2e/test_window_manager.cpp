// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built program as a person runs it: under a window manager on a private
// X server, with real X input, asking the window manager to close, maximize
// and move the window as its title bar and task bar do (through wmctrl, which
// sends the requests a pager or a task bar sends). Every case runs under
// each window manager of the table: openbox, GNOME's mutter and KDE's KWin,
// each on a display of its own, started when its first case comes.
#include "Cases.h"
#include "Controls.h"
#include "DieWithTest.h"
#include "Layout.h"
#include "Mutter.h"
#include "Pixels.h"
#include "QtText.h"
#include "Session.h"
#include "Texts.h"
#include "VirtualDisplay.h"
#include "Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <QStandardPaths>

#include <map>
#include <memory>

namespace
{

// The window managers by name, each with the command that starts it as a
// desktop session does: it takes the display over (--replace) as X11 window
// manager.
const std::map<QString, QString> commands = {
    {QStringLiteral("openbox"), QStringLiteral("openbox")},
    {QStringLiteral("mutter"), QStringLiteral("mutter --x11 --replace")},
    {QStringLiteral("kwin"), QStringLiteral("kwin_x11 --replace")},
};
// The one named on the command line; empty: all of them.
QString chosen;

// What the machine lacks to run the window manager; empty when nothing.
QString lacking(const QString& name)
{
    const QString program = commands.at(name).section(QLatin1Char(' '), 0, 0);
    QStringList missing;
    for (const QString& tool :
         {program, QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("wmctrl")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            missing << tool + QStringLiteral(" is missing");
        }
    }
    if (missing.isEmpty() && name == QLatin1String("mutter") &&
        !Mutter::offers(QStringLiteral("--x11"))) {
        missing << QStringLiteral("this mutter has no X11 window manager (no --x11: GNOME 49 "
                                  "and later run on Wayland alone)");
    }
    return missing.join(QStringLiteral("; "));
}

const QString mainTitle = qtText(layout::form1.caption);
const QString markingTitle = qtText(texts::markingTitle);

// KWin and mutter composite in software here, which answerMs allows for.
using harness::answerMs;
using harness::controlRect;
using harness::hasInk;
using harness::within;

bool wmctrl(const QString& display, const QStringList& arguments)
{
    QProcess process;
    dieWithTest(process);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("wmctrl"), arguments);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void typingReachesTheQuestionBox();
    void offersNoMaximize();
    void maximizingChangesNothing();
    void boxOpensOverTheWindow();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();

private:
    // 猪 picked from the keyboard, where the focus starts (the question box):
    // Tab to the animals, Space. Not by a click (Session::press): a window
    // manager may still move the window after it has given it the focus
    // (mutter 48), and a click aimed by the window's place a moment before
    // would miss.
    bool pickThePig() const
    {
        return run->input().key(QStringLiteral("Tab")) && run->input().key(QStringLiteral("space"));
    }
    bool ask(const QStringList& request) const
    {
        return wmctrl(run->displayName(), QStringList{QStringLiteral("-i"), QStringLiteral("-r"),
                                                      QString::number(run->mainWindow())} +
                                              request);
    }

    // A display with its window manager, by the manager's command.
    std::map<QString, std::unique_ptr<VirtualDisplay>> displays;

    // The current case's: the program afresh on its window manager's display.
    QString managerName;
    std::unique_ptr<harness::Session> run;
};

void TestWindowManager::initTestCase_data()
{
    QTest::addColumn<QString>("windowManager");
    for (const char* name : {"openbox", "mutter", "kwin"}) {
        if (chosen.isEmpty() || chosen == QLatin1String(name)) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
}

// The one window manager asked for skips the whole run where the machine
// lacks it.
void TestWindowManager::initTestCase()
{
    if (!chosen.isEmpty()) {
        const QString missing = lacking(chosen);
        if (!missing.isEmpty()) {
            QSKIP(qPrintable(missing));
        }
    }
}

// Each case runs the program afresh, on its window manager's display.
void TestWindowManager::init()
{
    QFETCH_GLOBAL(QString, windowManager);
    const QString missing = lacking(windowManager);
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    std::unique_ptr<VirtualDisplay>& display = displays[windowManager];
    if (!display) {
        display = std::make_unique<VirtualDisplay>(
            VirtualDisplay::Options{.windowManager = commands.at(windowManager)});
    }
    managerName = windowManager;
    QVERIFY2(!display->name().isEmpty(), qPrintable(display->error()));
    run = std::make_unique<harness::Session>(display->name(), QuizProcess::Options{}, answerMs);
    QVERIFY(run->x().isOpen());
    QVERIFY2(run->error().isEmpty(),
             qPrintable(QStringLiteral("%1; windows titled Quibblemoor on the display: %2")
                            .arg(run->error())
                            .arg(run->x().findWindow(mainTitle) ? QStringLiteral("some")
                                                                : QStringLiteral("none"))));
    // A window manager may map the window first and place it afterwards
    // (KWin does); it has done with it once it gives it the focus.
    const XConnection& x = run->x();
    QVERIFY2(within(answerMs, [&] { return x.focus() == run->mainWindow(); }),
             qPrintable(QStringLiteral("the window manager gave the window no focus; it is on "
                                       "0x%1 \"%2\"")
                            .arg(x.focus(), 0, 16)
                            .arg(x.title(x.focus()))));
}

// A failed case leaves its last screen beside the test for a look.
void TestWindowManager::cleanup()
{
    if (QTest::currentTestFailed() && run && run->x().isOpen()) {
        const QString file = QDir::current().filePath(
            QStringLiteral("wm-%1-%2.png")
                .arg(QString::fromLatin1(QTest::currentTestFunction()), managerName));
        run->x().grabScreen().save(file);
        qWarning() << "screen saved to" << file;
    }
    run.reset();
}

void TestWindowManager::cleanupTestCase()
{
    run.reset();
    displays.clear();
}

// The focus starts in the question box, so what is typed lands there with no
// click. The clock's every tick writes the question over it: the typing goes
// on, a key at a time, until it shows past the question's end.
void TestWindowManager::typingReachesTheQuestionBox()
{
    const XConnection& x = run->x();
    const auto box = [this] { return controlRect("Text1").translated(run->client().topLeft()); };
    // Right of the question's last character, where only typed text draws.
    const auto tail = [&] {
        const QRect b = box();
        return QRect(b.left() + b.width() * 3 / 4, b.top() + 4, b.width() / 5, b.height() - 8);
    };
    // The box turns from white to cyan at the clock's first tick.
    QVERIFY2(within(answerMs,
                    [&] {
                        const QRgb ground = x.grab(box()).pixel(4, 4);
                        return qRed(ground) < 255 && qGreen(ground) == 255 && qBlue(ground) == 255;
                    }),
             "the clock does not tick");
    QVERIFY2(!hasInk(x.grab(tail())), "ink in the question box before any typing");
    QVERIFY2(
        within(answerMs,
               [&] { return run->input().type(QStringLiteral("W")) && hasInk(x.grab(tail())); }),
        "what was typed did not reach the question box");
}

// The window has one size: the window manager offers to minimize and close
// it, and no maximize, neither as a button in the title bar nor in its menu.
// The program asks for that in _MOTIF_WM_HINTS; what the window manager then
// allows it lists in _NET_WM_ALLOWED_ACTIONS. mutter and KWin draw their
// buttons by these; openbox 3.6 keeps its maximize button whatever they say,
// a button that does nothing.
void TestWindowManager::offersNoMaximize()
{
    // Functions and decorations, each as flag (in the first item), bits.
    constexpr long functions = 1, decorations = 2;
    constexpr long minimizeFunction = 8, maximizeFunction = 16, closeFunction = 32;
    constexpr long minimizeButton = 32, maximizeButton = 64;
    const std::vector<long> hints = run->x().numbers(run->mainWindow(), "_MOTIF_WM_HINTS");
    QVERIFY2(hints.size() >= 3, "no _MOTIF_WM_HINTS");
    QVERIFY(hints[0] & functions && hints[0] & decorations);
    QCOMPARE(hints[1] & (minimizeFunction | maximizeFunction | closeFunction),
             minimizeFunction | closeFunction);
    QCOMPARE(hints[2] & (minimizeButton | maximizeButton), minimizeButton);

    QStringList allowed;
    QVERIFY2(within(answerMs,
                    [&] {
                        allowed = run->x().atomNames(run->mainWindow(), "_NET_WM_ALLOWED_ACTIONS");
                        return !allowed.isEmpty();
                    }),
             "the window manager lists no allowed actions");
    const QString list = allowed.join(QLatin1Char(' '));
    QVERIFY2(allowed.contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE")), qPrintable(list));
    QVERIFY2(allowed.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")), qPrintable(list));
    QVERIFY2(!allowed.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")), qPrintable(list));
    QVERIFY2(!allowed.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")), qPrintable(list));
}

// The window keeps its size whatever the window manager is asked. The move
// that follows the request shows when the window manager has dealt with it:
// it takes requests in order.
void TestWindowManager::maximizingChangesNothing()
{
    const QRect before = run->client();
    QVERIFY(ask({QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")}));
    const QPoint elsewhere = before.topLeft() + QPoint(37, 23);
    QVERIFY(ask({QStringLiteral("-e"),
                 QStringLiteral("0,%1,%2,-1,-1").arg(elsewhere.x()).arg(elsewhere.y())}));
    QVERIFY2(within(answerMs, [&] { return run->client().topLeft() != before.topLeft(); }),
             "the window manager did not move the window");
    QCOMPARE(run->client().size(), QSize(479, 357));
}

// The box opens centred over the window (give or take the window manager's
// frame) and takes the keyboard: Escape answers it.
void TestWindowManager::boxOpensOverTheWindow()
{
    QVERIFY(pickThePig());
    const WindowId box = run->waitForBox(markingTitle, answerMs);
    QVERIFY2(box, "no box after Tab and Space");
    // The window manager maps the box where it places it; the program then
    // centres it, by the size the box took as it showed.
    QPoint offset;
    QVERIFY2(within(answerMs,
                    [&] {
                        offset = run->x().geometry(box).center() - run->client().center();
                        return qAbs(offset.x()) <= 30 && qAbs(offset.y()) <= 30;
                    }),
             qPrintable(QStringLiteral("the box's centre is %1, %2 pixels off the window's")
                            .arg(offset.x())
                            .arg(offset.y())));
    QVERIFY2(run->answer(box, cases::Answer::Escape, answerMs), "the box got no focus");
    QVERIFY2(run->waitUntilGone(box, answerMs), "Escape did not close the box");
    QVERIFY(run->program().isRunning());
}

void TestWindowManager::closingEndsTheProgram_data()
{
    QTest::addColumn<bool>("withBox");
    for (const cases::CloseCase& row : cases::closeCases()) {
        if (row.endToEnd) {
            QTest::newRow(row.name) << (row.open == cases::OpenBox::Pig);
        }
    }
}

// The window manager's close ends the program at once, with or without a box
// open, and takes the box with it.
void TestWindowManager::closingEndsTheProgram()
{
    QFETCH(bool, withBox);
    if (withBox) {
        QVERIFY(pickThePig());
        QVERIFY2(run->waitForBox(markingTitle, answerMs), "no box after Tab and Space");
    }
    QVERIFY(wmctrl(run->displayName(), {QStringLiteral("-i"), QStringLiteral("-c"),
                                        QString::number(run->mainWindow())}));
    QVERIFY2(run->program().waitForEnd(answerMs), "still running after the close");
    QCOMPARE(run->program().exitCode(), 0);
}

// `test_window_manager [openbox|mutter|kwin] [Qt Test's options]`: the name
// is ours, the rest Qt Test's.
int main(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    if (argc > 1 && commands.contains(QString::fromLatin1(argv[1]))) {
        chosen = QString::fromLatin1(argv[1]);
        arguments.erase(arguments.begin() + 1);
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    QCoreApplication app(count, arguments.data());
    TestWindowManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, count, arguments.data());
}
#include "test_window_manager.moc"
