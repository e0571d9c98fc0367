// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Runs the real program on a private X server for a given time and throws
// random clicks, keys, typing and box answers at it, sampling its resident
// memory every second. Fails on:
//   - a crash, or the program ending by itself;
//   - a hang: the window does not answer a _NET_WM_PING within 2 s;
//   - memory growth: a sample more than 2 MiB above the highest one of the
//     warm-up. The warm-up opens each kind of box and answers it in each way
//     (Return, Escape, the close button), types every word the soak types,
//     and waits for the referee's box, before the random input starts, so
//     that what the program does only once falls inside it; it ends then, or
//     after --warmup seconds (default: the first minute; a third of the run
//     for runs under 3 minutes), whichever is later.
//   - a box of ours that does not get the keyboard focus, which no keyboard
//     user could answer.
// The exit button is never clicked and Space/Return never reach the main
// window, so nothing the soak does may end the program; at the end it answers
// what is open and closes the window as a window manager would, and the
// program must exit with 0.
//
//   soak [--seconds N] [--warmup N] [--seed N] [--log FILE] [--program PATH]
//        [--wm COMMAND] [--keep-going]
//
// --log writes the memory samples as CSV; --wm runs a window manager on the
// display (e.g. openbox); --keep-going runs on past memory growth (still
// failing at the end), to see where the memory goes.
#include "Controls.h"
#include "QtText.h"
#include "Session.h"
#include "StopCode.h"
#include "Texts.h"
#include "Wait.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <thread>
#include <utility>

using namespace std::chrono_literals;
using cases::Answer;

namespace
{

struct Options {
    int seconds = 60;
    int warmup = -1;
    unsigned seed = unsigned(std::random_device{}() % 32768);
    QString log;
    QString program;
    QString windowManager;
    bool keepGoing = false;
};

bool parse(QStringList arguments, Options& options)
{
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (option == QStringLiteral("--keep-going")) {
            options.keepGoing = true;
            continue;
        }
        if (arguments.isEmpty()) {
            return false;
        }
        const QString value = arguments.takeFirst();
        if (option == QStringLiteral("--seconds")) {
            options.seconds = value.toInt();
        } else if (option == QStringLiteral("--warmup")) {
            options.warmup = value.toInt();
        } else if (option == QStringLiteral("--seed")) {
            options.seed = value.toUInt();
        } else if (option == QStringLiteral("--log")) {
            options.log = value;
        } else if (option == QStringLiteral("--program")) {
            options.program = value;
        } else if (option == QStringLiteral("--wm")) {
            options.windowManager = value;
        } else {
            return false;
        }
    }
    if (options.warmup < 0) {
        options.warmup = options.seconds >= 180 ? 60 : options.seconds / 3;
    }
    return options.seconds > 0;
}

class Soak
{
public:
    Soak(harness::Session& session, const Options& options)
        : session(session), options(options), random(options.seed)
    {
        // Every control that takes a click, and the exit button's surroundings,
        // which no click may reach.
        for (const layout::Control& control : layout::controls) {
            if (control.kind != layout::Kind::Timer && control.kind != layout::Kind::Label &&
                control.kind != layout::Kind::StarArray && &control != &exitButton.control()) {
                targets.push_back(harness::controlRect(control));
            }
        }
    }

    int run();

private:
    static constexpr harness::ControlName exitButton{"Command2"};

    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    void fail(const QString& what)
    {
        std::fprintf(stderr, "soak: FAIL at %lld s: %s\n", (long long)elapsed().count(),
                     qPrintable(what));
        ++failures;
    }
    std::chrono::seconds elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                started);
    }
    bool warmUp();
    void randomAction();
    enum class Focus { OnTheBox, Missing, Moved };
    Focus focusOn(WindowId box, const QString& title);
    void answerBox(WindowId box);
    void closeAtTheEnd();

    harness::Session& session;
    const Options& options;
    std::mt19937 random;
    std::vector<QRect> targets;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    QString lastAction = QStringLiteral("none");
    int failures = 0;
    int actions = 0;
    int boxes = 0;
    int pings = 0;
    long slowestPingMs = 0;
    bool ended = false;
    bool focusMissed = false;
};

bool isOurBox(const QString& title)
{
    return title == qtText(texts::markingTitle) || title == qtText(texts::farewellTitle);
}

// Keys for the main window: none that presses a button.
const QStringList& pressedKeys()
{
    static const QStringList keys{"Tab",
                                  "shift+Tab",
                                  "Left",
                                  "Right",
                                  "Up",
                                  "Down",
                                  "Home",
                                  "End",
                                  "BackSpace",
                                  "Delete",
                                  "Escape",
                                  "ctrl+a",
                                  "ctrl+c",
                                  "ctrl+v",
                                  "ctrl+x",
                                  "ctrl+z",
                                  "ctrl+shift+z",
                                  "F1",
                                  "F5",
                                  "Menu",
                                  "a",
                                  "b",
                                  "q",
                                  "z",
                                  "0",
                                  "7",
                                  "minus",
                                  "period",
                                  "shift+a"};
    return keys;
}

// Typed text: no spaces (a space presses the focused button).
const QStringList& typedWords()
{
    static const QStringList words{qtText(stopCode),       "hello", "猪", "驴赛跑", "🙂🙂",
                                   "12345678901234567890", "<>&%\\"};
    return words;
}

// Whatever the program does only the first time falls inside the warm-up:
// each kind of box, answered in each way; every word the soak types (a
// glyph's first drawing, a font loaded for it) and every key it presses;
// a context menu; and the referee's box, which the clock brings 20 s after
// the last answer.
bool Soak::warmUp()
{
    struct Opener {
        harness::ControlName control;
        std::string_view title;
    };
    static constexpr Opener openers[] = {
        {"Option1", texts::markingTitle},   {"Option2", texts::markingTitle},
        {"Option1", texts::markingTitle},   {"Command1", texts::farewellTitle},
        {"Command1", texts::farewellTitle}, {"Command1", texts::farewellTitle},
    };
    constexpr Answer ways[] = {Answer::Enter, Answer::Escape, Answer::CloseButton};
    for (std::size_t k = 0; k < std::size(openers); ++k) {
        const Answer way = ways[k % 3];
        const QString name = qtText(openers[k].control.control().name);
        lastAction = QStringLiteral("click on %1").arg(name);
        session.press(openers[k].control);
        const WindowId box = session.waitForBox(10000);
        if (!box) {
            fail(QStringLiteral("no box came after a click on %1").arg(name));
            return false;
        }
        const QString title = session.x().title(box);
        if (title != qtText(openers[k].title)) {
            fail(QStringLiteral("a click on %1 brought a window titled '%2'").arg(name, title));
            return false;
        }
        lastAction = QStringLiteral("%1 to box '%2'").arg(cases::nameOf(way), title);
        if (!session.answer(box, way, 10000)) {
            fail(QStringLiteral("the box '%1' did not get the keyboard focus").arg(title));
            return false;
        }
        if (!session.waitUntilGone(box, 10000)) {
            fail(QStringLiteral("%1 did not close the box '%2'").arg(cases::nameOf(way), title));
            return false;
        }
        ++boxes;
    }
    // Into the small box, where what is typed is drawn (together, the words
    // are no stop code); each key there (a context menu, the clipboard,
    // undo), and Escape for a menu it may open; a context menu by the mouse
    // in each text box.
    lastAction = QStringLiteral("click on Text2");
    session.press("Text2");
    for (const QString& word : typedWords()) {
        lastAction = QStringLiteral("type ") + word;
        session.input().type(word);
    }
    for (const QString& key : pressedKeys()) {
        lastAction = QStringLiteral("key %1 in Text2").arg(key);
        session.press("Text2");
        session.input().key(key);
        session.input().key(QStringLiteral("Escape"));
    }
    for (const harness::ControlName box :
         {harness::ControlName("Text1"), harness::ControlName("Text2")}) {
        lastAction = QStringLiteral("right click on %1").arg(qtText(box.control().name));
        session.input().click(session.mainWindow(), harness::controlRect(box).center(), 3, 1);
        session.input().key(QStringLiteral("Escape"));
    }
    lastAction = QStringLiteral("waiting for the referee's box");
    const WindowId referee = session.waitForBox(30000);
    const QString title = referee ? session.x().title(referee) : QString();
    if (title != qtText(texts::markingTitle)) {
        fail(QStringLiteral("no referee's box came in 30 s, but '%1'").arg(title));
        return false;
    }
    lastAction = QStringLiteral("Return to the referee's box");
    if (!session.answer(referee, Answer::Enter, 10000) || !session.waitUntilGone(referee, 10000)) {
        fail(QStringLiteral("Return did not answer the referee's box"));
        return false;
    }
    ++boxes;
    return true;
}

void Soak::randomAction()
{
    const QStringList& keys = pressedKeys();
    const int kind = roll(100);
    if (kind < 55) {
        QPoint point;
        if (roll(2) == 0) {
            const QRect& target = targets[std::size_t(roll(int(targets.size())))];
            point = target.topLeft() + QPoint(roll(target.width()), roll(target.height()));
        } else {
            point = QPoint(roll(session.client().width()), roll(session.client().height()));
        }
        if (harness::controlRect(exitButton).adjusted(-4, -4, 4, 4).contains(point)) {
            return;
        }
        const int how = roll(10);
        const int button = how == 1 ? 3 : how == 2 ? 4 : 1;
        lastAction = QStringLiteral("%1click %2 at %3,%4")
                         .arg(how == 0 ? QStringLiteral("double ") : QString())
                         .arg(button)
                         .arg(point.x())
                         .arg(point.y());
        session.input().click(session.mainWindow(), point, button, how == 0 ? 2 : 1);
    } else if (kind < 85) {
        const QString& key = keys[roll(int(keys.size()))];
        lastAction = QStringLiteral("key ") + key;
        session.input().key(key);
    } else {
        const QStringList& words = typedWords();
        const QString& word = words[roll(int(words.size()))];
        lastAction = QStringLiteral("type ") + word;
        session.input().type(word);
    }
}

// A box of ours in front takes the keyboard focus as it comes up; without
// it, no keyboard user could answer the box, and the run fails, naming it
// (once; after that nothing waits for the focus). Moved: the box went
// meanwhile, or a newer one came in front of it.
Soak::Focus Soak::focusOn(WindowId box, const QString& title)
{
    WindowId front = box;
    harness::within(focusMissed ? 0 : 10000, [&] {
        front = session.frontBox();
        return front != box || session.x().focus() == box;
    });
    if (front != box) {
        return Focus::Moved;
    }
    if (session.x().focus() == box) {
        return Focus::OnTheBox;
    }
    if (!focusMissed) {
        focusMissed = true;
        fail(QStringLiteral("the box '%1' did not get the keyboard focus, so no keyboard user "
                            "could answer it; the last action: %2")
                 .arg(title, lastAction));
    }
    return Focus::Missing;
}

// A message box of ours gets Return, Escape or the close button; anything
// else (a context menu) gets Escape, which nothing passes on to the window.
void Soak::answerBox(WindowId box)
{
    const QString title = session.x().title(box);
    if (!isOurBox(title)) {
        lastAction = QStringLiteral("Escape to a window titled '%1'").arg(title);
        session.input().key(QStringLiteral("Escape"));
        return;
    }
    constexpr Answer ways[] = {Answer::Enter, Answer::Enter, Answer::Escape, Answer::CloseButton};
    const Answer way = ways[roll(4)];
    if (focusOn(box, title) != Focus::OnTheBox) {
        return;
    }
    lastAction = QStringLiteral("%1 to box '%2'").arg(cases::nameOf(way), title);
    session.answer(box, way, 0);
    ++boxes;
}

// Answers what is open, then closes the window. A box can come up just then
// (the referee's, or one from the last action), and while one is open the
// window may ignore being closed: so answer it and close again.
void Soak::closeAtTheEnd()
{
    harness::within(30000, [&] {
        if (!session.program().isRunning()) {
            return true;
        }
        if (const WindowId box = session.frontBox()) {
            const QString title = session.x().title(box);
            if (!isOurBox(title)) {
                session.input().key(QStringLiteral("Escape"));
            } else if (const Focus focus = focusOn(box, title); focus == Focus::OnTheBox) {
                session.answer(box, Answer::Escape, 0);
            } else if (focus == Focus::Missing) {
                // The run has failed already; the close button still ends the
                // box, so that the program's end is checked too.
                session.answer(box, Answer::CloseButton, 0);
            }
            session.waitUntilGone(box, 2000);
        } else {
            session.x().askToClose(session.mainWindow());
            harness::within(3000,
                            [&] { return !session.program().isRunning() || session.frontBox(); });
        }
        return false;
    });
    if (session.program().isRunning()) {
        QString windows;
        for (const WindowId w : session.x().windowsOf(session.program().pid())) {
            windows += QStringLiteral(" %1 '%2'").arg(w).arg(session.x().title(w));
        }
        fail(QStringLiteral("the program did not end when its window was closed; its windows:") +
             windows);
    } else if (session.program().exitCode() != 0) {
        fail(QStringLiteral("the program ended with status %1 on close")
                 .arg(session.program().exitCode()));
    }
}

int Soak::run()
{
    std::printf("soak: seed %u, %d s on display %s, warm-up %d s, pid %lld\n", options.seed,
                options.seconds, qPrintable(session.displayName()), options.warmup,
                (long long)session.program().pid());
    std::fflush(stdout);
    QFile log(options.log);
    if (!options.log.isEmpty() && log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        log.write("seconds,rss_kib\n");
    }
    const bool warmedUp = warmUp();
    // The warm-up goes on at least a second past its boxes.
    const long long warmupEnd = std::max<long long>(options.warmup, elapsed().count() + 1);
    bool grew = false;
    long long lastSample = -1;
    long firstRss = 0;
    long peakWarmup = 0;
    long maxRss = 0;
    long finalRss = 0;
    while (warmedUp && !harness::interrupted()) {
        const long long now = elapsed().count();
        if (now >= options.seconds) {
            break;
        }
        if (!session.program().isRunning()) {
            fail(QStringLiteral("the program ended by itself (status %1); the last action: %2")
                     .arg(session.program().exitCode())
                     .arg(lastAction));
            ended = true;
            break;
        }
        if (now != lastSample) {
            lastSample = now;
            const long rss = session.residentKiB().value_or(0);
            if (log.isOpen()) {
                log.write(QStringLiteral("%1,%2\n").arg(now).arg(rss).toUtf8());
                log.flush();
            }
            firstRss = firstRss ? firstRss : rss;
            maxRss = std::max(maxRss, rss);
            finalRss = rss;
            if (now < warmupEnd) {
                peakWarmup = std::max(peakWarmup, rss);
            } else if (!grew && rss > peakWarmup + 2048) {
                grew = true;
                fail(QStringLiteral("resident memory grew to %1 KiB, more than 2 MiB over the "
                                    "warm-up's %2 KiB")
                         .arg(rss)
                         .arg(peakWarmup));
                if (!options.keepGoing) {
                    break;
                }
            }
            const auto before = std::chrono::steady_clock::now();
            if (!session.x().ping(session.mainWindow(), 2000)) {
                fail(QStringLiteral("the window did not answer for 2 s; the last action: ") +
                     lastAction);
                break;
            }
            slowestPingMs =
                std::max(slowestPingMs, long(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::steady_clock::now() - before)
                                                 .count()));
            ++pings;
        }
        if (const WindowId box = session.frontBox()) {
            if (roll(5) != 0) {
                answerBox(box);
            }
        } else {
            randomAction();
        }
        if (focusMissed) {
            break;
        }
        ++actions;
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * (roll(9) + 1)));
    }
    if (harness::interrupted()) {
        std::fprintf(stderr, "soak: interrupted\n");
        return 130;
    }
    if (!ended) {
        closeAtTheEnd();
    }

    const long long seconds = elapsed().count();
    const long growth = seconds > warmupEnd ? maxRss - peakWarmup : 0;
    std::printf("soak: %lld s, %d actions, %d boxes answered, %d pings (slowest %ld ms)\n", seconds,
                actions, boxes, pings, slowestPingMs);
    std::printf("soak: resident memory KiB: first %ld, warm-up peak %ld, highest %ld, last %ld "
                "(growth after the warm-up of %lld s: %ld)\n",
                firstRss, peakWarmup, maxRss, finalRss, warmupEnd, growth);
    if (failures > 0) {
        std::printf("soak: FAILED (seed %u)\n", options.seed);
        return 1;
    }
    std::printf("soak: passed\n");
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    harness::stopOnSignals();
    Options options;
    if (!parse(QCoreApplication::arguments().mid(1), options)) {
        std::fprintf(stderr, "usage: soak [--seconds N] [--warmup N] [--seed N] [--log FILE] "
                             "[--program PATH] [--wm COMMAND] [--keep-going]\n");
        return 2;
    }
    const QTemporaryDir work;
    const QString programLog = work.filePath(QStringLiteral("program.log"));
    harness::Session session({QStringLiteral("800x600x24"), options.windowManager},
                             {options.program, {}, programLog}, 30000);
    if (!session.error().isEmpty()) {
        std::fprintf(stderr, "soak: %s\n", qPrintable(session.error()));
        return session.displayName().isEmpty() ? 2 : 1;
    }
    Soak soak(session, options);
    const int status = soak.run();
    if (status == 1) {
        QFile log(programLog);
        if (log.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = log.readAll().split('\n');
            for (qsizetype k = std::max<qsizetype>(0, lines.size() - 20); k < lines.size(); ++k) {
                std::fprintf(stderr, "%s\n", lines[k].constData());
            }
        }
    }
    return status;
}
