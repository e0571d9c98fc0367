// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The program's start-up must stay within reach of a bare Qt Widgets
// program's. Both run their own start-up to the end of the first paint on a
// private X server, under callgrind, which counts the instructions: the
// program's benchmark driver runs the start-up that ships (app/Startup.h),
// the floor shows one window with one Chinese label (bench/floor). Counts
// do not depend on the machine's speed or load, so this is no timed test.
#include "VirtualDisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace
{

// The program's count over the floor's may not exceed this. Ten runs of the
// window that paints its own stars gave ratios of 1.168 to 1.170, and fitting
// the texts to the desktop's font brought it to 1.25; runs of one build
// differ by less than 0.01. The limit leaves room for another machine's Qt
// and fonts, and still fails what a slip in the start-up costs: the icon
// read before the first frame stood at 1.42, and read through every
// image-format plugin after a theme lookup at 1.76.
constexpr double ratioLimit = 1.35;

// Instructions from the process start to the end of the first paint (the
// driver's "first_paint" dump), or nothing when the run failed.
class CountedStart
{
public:
    CountedStart(const QString& driver, const QString& display, const QString& folder)
        : dumps(folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        // The same hash order in every run.
        environment.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(VALGRIND),
                      {QStringLiteral("--tool=callgrind"),
                       QStringLiteral("--callgrind-out-file=%1/callgrind.%p").arg(folder), driver,
                       QStringLiteral("first-paint")});
    }

    std::optional<qint64> instructions()
    {
        if (!process.waitForFinished(240'000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            return std::nullopt;
        }
        for (const QString& name : QDir(dumps).entryList({QStringLiteral("callgrind.*")})) {
            QFile dump(QDir(dumps).filePath(name));
            if (!dump.open(QIODevice::ReadOnly)) {
                continue;
            }
            bool firstPaint = false;
            while (!dump.atEnd()) {
                const QByteArray line = dump.readLine().trimmed();
                if (line == "desc: Trigger: Client Request: first_paint") {
                    firstPaint = true;
                } else if (firstPaint && line.startsWith("totals: ")) {
                    return line.mid(8).toLongLong();
                }
            }
        }
        return std::nullopt;
    }

private:
    QString dumps;
    QProcess process;
};

} // namespace

class TestStartupCost : public QObject
{
    Q_OBJECT

private slots:
    void firstPaintWithinReachOfTheFloor();
};

void TestStartupCost::firstPaintWithinReachOfTheFloor()
{
    const VirtualDisplay display;
    QVERIFY2(!display.name().isEmpty(), qPrintable(display.error()));
    QTemporaryDir programDumps;
    QTemporaryDir floorDumps;
    QVERIFY(programDumps.isValid() && floorDumps.isValid());

    // Side by side: under valgrind each takes seconds.
    CountedStart program(QStringLiteral(PROGRAM_DRIVER), display.name(), programDumps.path());
    CountedStart floor(QStringLiteral(FLOOR_DRIVER), display.name(), floorDumps.path());
    const std::optional<qint64> programCount = program.instructions();
    const std::optional<qint64> floorCount = floor.instructions();
    QVERIFY2(programCount, "the program's driver did not reach its first paint under callgrind");
    QVERIFY2(floorCount, "the floor's driver did not reach its first paint under callgrind");

    const double ratio = double(*programCount) / double(*floorCount);
    const QString figures =
        QStringLiteral("to the first paint: program %L1, floor %L2 instructions, ratio %3 "
                       "(at most %4)")
            .arg(*programCount)
            .arg(*floorCount)
            .arg(ratio, 0, 'f', 3)
            .arg(ratioLimit, 0, 'f', 2);
    qInfo("%s", qPrintable(figures));
    QVERIFY2(ratio <= ratioLimit, qPrintable(figures));
}

QTEST_GUILESS_MAIN(TestStartupCost)
#include "test_startup_cost.moc"
