// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "BenchRun.h"

#include "Clock.h"
#include "QuickReply.h"
#include "StartWatch.h"
#include "TickLog.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include <cinttypes>
#include <cstdio>

#ifdef HAVE_CALLGRIND
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) static_cast<void>(name)
#endif

namespace
{

// Long enough that no benchmark run ever lives to see it.
constexpr int neverMs = 24 * 60 * 60 * 1000;

void print(const char* name, std::int64_t value)
{
    std::printf("%s %" PRId64 "\n", name, value);
    std::fflush(stdout);
}

// Gives up on a run that hangs, so that a launcher never waits for ever.
void watchdog(int ms)
{
    QTimer::singleShot(ms, qApp, [] {
        std::fprintf(stderr, "bench: gave up waiting\n");
        QCoreApplication::exit(3);
    });
}

void quitSoon()
{
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

// Half a second after: long enough for what a start-up does once its first
// frame is out.
constexpr int settleMs = 500;

void printPeakRssSoon()
{
    QTimer::singleShot(settleMs, qApp, [] {
        print("peak_rss_kib", peakRssKiB());
        quitSoon();
    });
}

int startup(StartWatch& watch)
{
    QObject::connect(&watch, &StartWatch::firstFrame, [&watch] {
        print("first_paint_ns", watch.paintedAtNs());
        print("created_ns", watch.createdAtNs());
        print("shown_after_created_ns", watch.shownAtNs() - watch.createdAtNs());
        print("painted_after_shown_ns", watch.paintedAtNs() - watch.shownAtNs());
        // At the end of the first frame, from its own thread.
        const TimeSpent spent = timeSpent();
        print("user_ns", spent.userNs);
        print("system_ns", spent.systemNs);
        print("page_faults", spent.pageFaults);
        print("main_running_ns", spent.threadRunningNs);
        print("main_waiting_ns", spent.threadWaitingNs);
        printPeakRssSoon();
    });
    watchdog(30'000);
    return QApplication::exec();
}

int box(const BenchSubject& subject, StartWatch& watch)
{
    QuickReply answerer;
    QObject::connect(&watch, &StartWatch::firstFrame, [&subject] {
        if (subject.openBox) {
            subject.openBox();
        }
        printPeakRssSoon();
    });
    watchdog(30'000);
    return QApplication::exec();
}

int cpu(const QStringList& arguments, StartWatch& watch)
{
    const int aloneMs = arguments.value(2, QStringLiteral("5000")).toInt();
    std::int64_t cpuAtStart = 0;
    QObject::connect(&watch, &StartWatch::firstFrame, [&] {
        QTimer::singleShot(1000, Qt::PreciseTimer, qApp, [&] {
            cpuAtStart = cpuNs();
            QTimer::singleShot(aloneMs, Qt::PreciseTimer, qApp, [&] {
                print("cpu_ns", cpuNs() - cpuAtStart);
                quitSoon();
            });
        });
    });
    watchdog(aloneMs + 60'000);
    return QApplication::exec();
}

// Everything from the process start to the end of the first frame, counted
// by callgrind (run it under valgrind --tool=callgrind): the counts up to
// then are dumped as "first_paint", and the program ends.
int firstPaint(StartWatch& watch)
{
    QObject::connect(&watch, &StartWatch::firstFrame, [] {
        CALLGRIND_DUMP_STATS_AT("first_paint");
        QCoreApplication::exit(0);
    });
    watchdog(600'000);
    return QApplication::exec();
}

int run(const QStringList& arguments, const BenchSubject& subject)
{
    const int tickCount = arguments.value(2, QStringLiteral("60")).toInt();

    QuickReply answerer;
    TickLog slowTicks(subject.slowTimer);
    QObject::connect(
        &slowTicks, &TickLog::ticked, qApp,
        [&](int count) {
            if (count < tickCount) {
                return;
            }
            for (std::size_t k = 0; k < slowTicks.times().size(); ++k) {
                std::printf("tick %zu %" PRId64 "\n", k + 1,
                            slowTicks.times()[k] - subject.loadedAtNs);
            }
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    watchdog(tickCount * 1000 + 60'000);
    return QApplication::exec();
}

// Counts the paint events of every widget while it lives.
class PaintCount : public QObject
{
public:
    PaintCount() { QCoreApplication::instance()->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A tick as the timer would deliver it, then whatever drawing it caused.
void tick(QTimer* timer)
{
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
    QCoreApplication::processEvents();
}

int ticks(const BenchSubject& subject, StartWatch& watch)
{
    QuickReply answerer; // should the slow start under valgrind reach one
    QObject::connect(&watch, &StartWatch::firstFrame, [&subject] {
        // From here on only the hand-delivered ticks happen.
        subject.fastTimer->start(neverMs);
        subject.slowTimer->start(neverMs);
        QCoreApplication::processEvents();

        // A whole cycle of each first: every star group, every glyph drawn.
        for (int k = 0; k < 3; ++k) {
            tick(subject.fastTimer);
            tick(subject.slowTimer);
        }
        PaintCount count;
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        tick(subject.fastTimer);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT("fast_tick");
        print("fast_tick_paints", count.paints);

        count.paints = 0;
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        tick(subject.slowTimer);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT("slow_tick");
        print("slow_tick_paints", count.paints);
        quitSoon();
    });
    watchdog(600'000);
    return QApplication::exec();
}

} // namespace

int runBench(const QStringList& arguments, const BenchSubject& subject, StartWatch& watch)
{
    const QString mode = arguments.value(1);
    if (mode == QLatin1String("startup")) {
        return startup(watch);
    }
    if (mode == QLatin1String("first-paint")) {
        return firstPaint(watch);
    }
    if (mode == QLatin1String("box")) {
        return box(subject, watch);
    }
    if (mode == QLatin1String("cpu")) {
        return cpu(arguments, watch);
    }
    if (mode == QLatin1String("run")) {
        return run(arguments, subject);
    }
    if (mode == QLatin1String("ticks")) {
        return ticks(subject, watch);
    }
    std::fprintf(stderr, "usage: %s startup | first-paint | box | cpu [MS] | run [TICKS] | ticks\n",
                 qPrintable(arguments.value(0)));
    return 2;
}
