// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Long random sessions against the recording stand-in, checked after every
// event. QUIBBLEMOOR_SEED repeats a session; QUIBBLEMOOR_EVENTS sets its
// length (a million events by default).
#include "SequenceChecker.h"
#include "Shrink.h"
#include "StepGenerator.h"

#include <QTest>

#include <chrono>
#include <optional>
#include <random>

using Event = RecordingToolkit::Event;

namespace
{

struct Failure {
    std::string what;
    long long stepsBefore;      // top-level steps up to the failure
    long long eventsBefore;     // events up to the failure, nested ticks included
    std::vector<Step> shortest; // a shortest failing sequence found
};

struct Outcome {
    SequenceChecker::Tally tally;
    std::optional<Failure> failure;
};

// Plays a session of about `events` events; on a failure, rebuilds the steps
// up to it from the seed and shrinks them.
Outcome session(std::uint64_t seed, long long events, const SequenceChecker::ExtraCheck& extra = {})
{
    StepGenerator generator(seed);
    SequenceChecker checker(&generator, extra);
    long long steps = 0;
    for (; checker.events() < events; ++steps) {
        Step step = generator.next();
        if (!checker.deliver(step)) {
            break;
        }
    }
    if (checker.failure().empty()) {
        return {checker.tally(), std::nullopt};
    }

    StepGenerator again(seed);
    SequenceChecker recorder(&again, extra);
    std::vector<Step> prefix;
    for (long long k = 0; k <= steps; ++k) {
        prefix.push_back(again.next());
        recorder.deliver(prefix.back());
    }
    const auto stillFails = [&extra](std::vector<Step>& candidate) {
        SequenceChecker replay(nullptr, extra);
        return !replay.replay(candidate);
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const long long eventsBefore = countSteps(prefix);
    return {checker.tally(), Failure{checker.failure(), steps + 1, eventsBefore,
                                     shrink(std::move(prefix), stillFails, deadline)}};
}

std::uint64_t seedToUse()
{
    const QByteArray given = qgetenv("QUIBBLEMOOR_SEED");
    if (!given.isEmpty()) {
        return given.toULongLong();
    }
    std::random_device device;
    return (std::uint64_t(device()) << 32) | device();
}

long long eventsToPlay()
{
    const QByteArray given = qgetenv("QUIBBLEMOOR_EVENTS");
    return given.isEmpty() ? 1'000'000 : given.toLongLong();
}

std::vector<std::string> firstSteps(std::uint64_t seed, int count)
{
    StepGenerator generator(seed);
    SequenceChecker checker(&generator);
    std::vector<std::string> lines;
    for (int k = 0; k < count; ++k) {
        Step step = generator.next();
        checker.deliver(step);
        lines.push_back(describe(std::vector<Step>{step}));
    }
    return lines;
}

} // namespace

class TestRandomEvents : public QObject
{
    Q_OBJECT

private slots:
    void sameSeedSameSession();
    void invariantsHold();
    void shrinksToTheCause();
};

// A seed printed by a failed run must bring the same session back.
void TestRandomEvents::sameSeedSameSession()
{
    QCOMPARE(firstSteps(42, 20'000), firstSteps(42, 20'000));
    QVERIFY(firstSteps(42, 20'000) != firstSteps(43, 20'000));
}

void TestRandomEvents::invariantsHold()
{
    const std::uint64_t seed = seedToUse();
    const long long events = eventsToPlay();
    qInfo("seed %llu, %lld events (QUIBBLEMOOR_SEED=%llu repeats this session)",
          static_cast<unsigned long long>(seed), events, static_cast<unsigned long long>(seed));
    const auto started = std::chrono::steady_clock::now();
    const Outcome outcome = session(seed, events);
    const std::optional<Failure>& failure = outcome.failure;
    const SequenceChecker::Tally& t = outcome.tally;
    qInfo("played in %.2f s: %lld programs, %lld boxes (%lld of the referee, %lld over another "
          "box), %lld ticks under open boxes, %lld clocks stopped, %lld exits",
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
          t.programs, t.boxes, t.refereeBoxes, t.nestedBoxes, t.ticksUnderBoxes, t.stoppedClocks,
          t.exits);
    if (failure) {
        const std::string report = "seed " + std::to_string(seed) + ": " + failure->what +
                                   "\nafter " + std::to_string(failure->stepsBefore) +
                                   " steps; the shortest failing sequence (" +
                                   std::to_string(countSteps(failure->shortest)) + " events):\n" +
                                   describe(failure->shortest);
        QFAIL(report.c_str());
    }
    // A long session that never reached these checked nothing about them.
    if (events >= 100'000) {
        QVERIFY(t.programs > 1);
        QVERIFY(t.refereeBoxes > 0);
        QVERIFY(t.nestedBoxes > 0);
        QVERIFY(t.stoppedClocks > 0);
    }
}

// The shrinker brings a failure down to what causes it: with a planted rule
// that Label2 never reads 20, nothing is left but the ticks that count to 20.
void TestRandomEvents::shrinksToTheCause()
{
    const auto never20 = [](const RecordingToolkit& view, const Form1&) {
        return view.label2 == "20" ? std::string("Label2 reads 20") : std::string();
    };
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const std::optional<Failure> failure = session(seed, 200'000, never20).failure;
        QVERIFY(failure);
        QVERIFY2(failure->eventsBefore >= 60, "the planted failure came too early to shrink");
        QVERIFY2(failure->what.starts_with("Label2 reads 20"), failure->what.c_str());
        const std::string steps = describe(failure->shortest);
        // Twenty ticks from the start, or an answer (1 or 2) and the ticks from there.
        QVERIFY2(countSteps(failure->shortest) <= 20, steps.c_str());
        QVERIFY2(countSteps(failure->shortest, Event::Timer2) >= 18, steps.c_str());
    }
}

QTEST_GUILESS_MAIN(TestRandomEvents)
#include "test_random_events.moc"
