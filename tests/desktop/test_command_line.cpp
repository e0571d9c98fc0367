// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built program's command line, and its start without a display: each
// case prints, exits with its status and opens no window, none of them with a
// display to open one on.
#include "VirtualDisplay.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

struct Outcome {
    int status = -1;
    bool crashed = true;
    QString out;
    QString err;
};

// Runs the program with arguments; environment names are set, or unset when
// their value is empty.
Outcome run(const QStringList& arguments, const QList<QPair<QString, QString>>& environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                QStringLiteral("QT_QPA_PLATFORM")}) {
        env.remove(name);
    }
    for (const auto& [name, value] : environment) {
        if (value.isEmpty()) {
            env.remove(name);
        } else {
            env.insert(name, value);
        }
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUIBBLEMOOR_BINARY), arguments);
    Outcome outcome;
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished();
        outcome.err = QStringLiteral("still running after 10 s");
        return outcome;
    }
    outcome.crashed = program.exitStatus() != QProcess::NormalExit;
    outcome.status = program.exitCode();
    outcome.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    outcome.err = QString::fromLocal8Bit(program.readAllStandardError());
    return outcome;
}

} // namespace

class CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void noDisplay_data();
    void noDisplay();
};

void CommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // a pattern for the whole of stdout
    QTest::addColumn<QString>("err"); // a pattern for the whole of stderr

    const QString usage = QStringLiteral("Usage: quibblemoor \\[--help \\| --version\\]\n(.*\n)+");
    const QString version = QStringLiteral("quibblemoor " QUIBBLEMOOR_VERSION "\n");
    const auto refused = [](const QString& argument) {
        return QStringLiteral("quibblemoor: unknown argument '%1'; see quibblemoor --help\n")
            .arg(QRegularExpression::escape(argument));
    };
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << "";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << "";
    QTest::newRow("unknown option") << QStringList{"--verbose"} << 2 << "" << refused("--verbose");
    QTest::newRow("word") << QStringList{"pig"} << 2 << "" << refused("pig");
    QTest::newRow("empty") << QStringList{""} << 2 << "" << refused("");
    QTest::newRow("help and more") << QStringList{"--help", "x"} << 2 << "" << refused("x");
    QTest::newRow("version twice") << QStringList{"-v", "-v"} << 2 << "" << refused("-v");
    // Qt's own options: each would change the window if Qt took it.
    QTest::newRow("Qt -reverse") << QStringList{"-reverse"} << 2 << "" << refused("-reverse");
    QTest::newRow("Qt -platform") << QStringList{"-platform", "offscreen"} << 2 << ""
                                  << refused("-platform");
    QTest::newRow("Qt -style") << QStringList{"-style=fusion"} << 2 << ""
                               << refused("-style=fusion");
}

void CommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // No display anywhere: a case that tried to open the window would end in
    // the no-display sentence and status 1.
    const Outcome outcome = run(arguments, {});
    QVERIFY2(!outcome.crashed, qPrintable(outcome.err));
    QCOMPARE(outcome.status, status);
    QVERIFY2(
        QRegularExpression(QRegularExpression::anchoredPattern(out)).match(outcome.out).hasMatch(),
        qPrintable(outcome.out));
    QVERIFY2(
        QRegularExpression(QRegularExpression::anchoredPattern(err)).match(outcome.err).hasMatch(),
        qPrintable(outcome.err));
}

void CommandLine::noDisplay_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");

    QTest::newRow("none set") << ""
                              << ""
                              << "";
    QTest::newRow("X server refuses") << "xcb"
                                      << "refusing"
                                      << "";
    QTest::newRow("no X server there") << "xcb"
                                       << ":4095"
                                       << "";
    QTest::newRow("no Wayland compositor") << "wayland"
                                           << ""
                                           << "quibblemoor-none";
}

void CommandLine::noDisplay()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    std::optional<VirtualDisplay> server;
    if (display == QLatin1String("refusing")) {
        VirtualDisplay::Options refusing;
        refusing.refuseClients = true;
        server.emplace(refusing);
        QVERIFY2(!server->name().isEmpty(), qPrintable(server->error()));
        display = server->name();
    }
    QTemporaryDir runtime;
    const Outcome outcome = run({}, {{QStringLiteral("QT_QPA_PLATFORM"), platform},
                                     {QStringLiteral("DISPLAY"), display},
                                     {QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay},
                                     {QStringLiteral("XAUTHORITY"), QStringLiteral("/dev/null")},
                                     {QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()}});
    QVERIFY2(!outcome.crashed, qPrintable(outcome.err)); // no abort, no core
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.out, QString());
    // One sentence, and no advice to reinstall.
    QVERIFY2(QRegularExpression(QStringLiteral("\\Aquibblemoor: no display could be reached, "
                                               "so the window cannot open \\([^\n]*\\)\\.\n\\z"))
                 .match(outcome.err)
                 .hasMatch(),
             qPrintable(outcome.err));
}

QTEST_GUILESS_MAIN(CommandLine)
#include "test_command_line.moc"
