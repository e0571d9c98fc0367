// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built program's command line and its start. Each command-line case
// prints, exits with its status and opens no window, with no display to open
// one on. Each start-up case runs the program on a private display of the
// harness, with its environment or descriptors changed: either its window
// comes up and a close request ends it with status 0, or Qt's own messages
// come out, whatever their wording, followed by one sentence of ours, and
// status 1. A hang is no outcome of its own: it runs into the test's
// time-out.
#include "Session.h"

#include <QFile>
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

// Runs the program with arguments, without a display, in the locale given
// as NAME=VALUE (the C locale when none is); stdout goes into the file
// outputTo when one is given.
Outcome run(const QStringList& arguments, const QString& outputTo,
            const QStringList& locale = {QStringLiteral("LANG=C.UTF-8")})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        env.remove(QLatin1String(name));
    }
    for (const QString& setting : locale) {
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    if (!outputTo.isEmpty()) {
        program.setStandardOutputFile(outputTo);
    }
    program.start(QStringLiteral(QUIBBLEMOOR_BINARY), arguments);
    Outcome outcome;
    if (!program.waitForFinished(-1)) {
        outcome.err = program.errorString();
        return outcome;
    }
    outcome.crashed = program.exitStatus() != QProcess::NormalExit;
    outcome.status = program.exitCode();
    outcome.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    outcome.err = QString::fromLocal8Bit(program.readAllStandardError());
    return outcome;
}

bool matchesWhole(const QString& pattern, const QString& text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// Longer than the test's time-out: what does not come within it is a hang.
constexpr int neverMs = 60 * 60 * 1000;

} // namespace

class CommandLine : public QObject
{
    Q_OBJECT

public:
    enum class End { Window, Sentence };
    Q_ENUM(End)

private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void inTheReadersLanguage_data();
    void inTheReadersLanguage();
    void startUp_data();
    void startUp();

private:
    QTemporaryDir runtime;
};

// The program's XDG_RUNTIME_DIR; cases that need it gone unset it. The
// program speaks English in the C locale (inTheReadersLanguage has the
// others).
void CommandLine::initTestCase()
{
    QVERIFY(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        qunsetenv(name);
    }
    qputenv("LANG", "C.UTF-8");
}

void CommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("outputTo"); // a file for stdout; empty: captured
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // a pattern for the whole of stdout
    QTest::addColumn<QString>("err"); // a pattern for the whole of stderr

    const QString usage = QStringLiteral("Usage: quibblemoor \\[--help \\| --version\\]\n(.*\n)+");
    const QString version = QStringLiteral("quibblemoor " QUIBBLEMOOR_VERSION "\n");
    const auto refused = [](const QString& shown) {
        return QStringLiteral("quibblemoor: unknown argument '%1'; see quibblemoor --help\n")
            .arg(QRegularExpression::escape(shown));
    };
    const auto cannotWrite = [](const char* what) {
        return QStringLiteral("quibblemoor: cannot write the %1: [^\n]+\n").arg(what);
    };
    const QString full = QStringLiteral("/dev/full");
    QTest::newRow("--help") << QStringList{"--help"} << "" << 0 << usage << "";
    QTest::newRow("-h") << QStringList{"-h"} << "" << 0 << usage << "";
    QTest::newRow("--version") << QStringList{"--version"} << "" << 0 << version << "";
    QTest::newRow("-v") << QStringList{"-v"} << "" << 0 << version << "";
    QTest::newRow("--help into a full disk")
        << QStringList{"--help"} << full << 1 << "" << cannotWrite("help");
    QTest::newRow("-v into a full disk")
        << QStringList{"-v"} << full << 1 << "" << cannotWrite("version");
    QTest::newRow("unknown option")
        << QStringList{"--verbose"} << "" << 2 << "" << refused("--verbose");
    QTest::newRow("word") << QStringList{"pig"} << "" << 2 << "" << refused("pig");
    QTest::newRow("Chinese word") << QStringList{"猪"} << "" << 2 << "" << refused("猪");
    QTest::newRow("empty") << QStringList{""} << "" << 2 << "" << refused("");
    // What a terminal would act on is shown, not sent to it.
    QTest::newRow("escape sequence")
        << QStringList{"\x1b[31mred\x1b[0m"} << "" << 2 << "" << refused("\\x1b[31mred\\x1b[0m");
    QTest::newRow("tab, line break, backslash")
        << QStringList{"\tpig\\\n"} << "" << 2 << "" << refused("\\x09pig\\\\\\x0a");
    QTest::newRow("bidirectional override")
        << QStringList{"\u202egip"} << "" << 2 << "" << refused("\\u{202e}gip");
    QTest::newRow("100 KB") << QStringList{QString(100000, QLatin1Char('a'))} << "" << 2 << ""
                            << refused(QString(64, QLatin1Char('a')) + "...");
    QTest::newRow("help and more") << QStringList{"--help", "x"} << "" << 2 << "" << refused("x");
    QTest::newRow("version twice") << QStringList{"-v", "-v"} << "" << 2 << "" << refused("-v");
    // Qt's own options: each would change the window if Qt took it.
    QTest::newRow("Qt -reverse") << QStringList{"-reverse"} << "" << 2 << "" << refused("-reverse");
    QTest::newRow("Qt -platform") << QStringList{"-platform", "offscreen"} << "" << 2 << ""
                                  << refused("-platform");
    QTest::newRow("Qt -style") << QStringList{"-style=fusion"} << "" << 2 << ""
                               << refused("-style=fusion");
}

void CommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, outputTo);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // No display anywhere: a case that tried to open the window would end in
    // a sentence about the display, and status 1.
    const Outcome outcome = run(arguments, outputTo);
    QVERIFY2(!outcome.crashed, qPrintable(outcome.err));
    QCOMPARE(outcome.status, status);
    QVERIFY2(matchesWhole(out, outcome.out), qPrintable(outcome.out));
    QVERIFY2(matchesWhole(err, outcome.err), qPrintable(outcome.err));
}

void CommandLine::inTheReadersLanguage_data()
{
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("C") << QStringList{"LANG=C"} << false;
    QTest::newRow("en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"} << false;
    QTest::newRow("zh_CN.UTF-8") << QStringList{"LANG=zh_CN.UTF-8"} << true;
    QTest::newRow("LANGUAGE=zh_CN over LANG=en_US.UTF-8")
        << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=zh_CN"} << true;
    QTest::newRow("LC_ALL=C over LANGUAGE=zh_CN")
        << QStringList{"LC_ALL=C", "LANGUAGE=zh_CN"} << false;
    QTest::newRow("LANGUAGE=ko:en over LANG=zh_CN.UTF-8")
        << QStringList{"LANG=zh_CN.UTF-8", "LANGUAGE=ko:en"} << false;
    QTest::newRow("LANGUAGE=en:zh_CN over LANG=zh_CN.UTF-8")
        << QStringList{"LANG=zh_CN.UTF-8", "LANGUAGE=en:zh_CN"} << false;
    QTest::newRow("zh_TW.UTF-8, in Simplified Chinese") << QStringList{"LANG=zh_TW.UTF-8"} << true;
    QTest::newRow("LANGUAGE=zh_HK over LANG=en_US.UTF-8")
        << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=zh_HK"} << true;
}

// The help, a refusal and why the window cannot open, in the reader's
// language; the --version line is the same in every one.
void CommandLine::inTheReadersLanguage()
{
    QFETCH(QStringList, locale);
    QFETCH(bool, chinese);
    const Outcome help = run({QStringLiteral("--help")}, QString(), locale);
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.startsWith(chinese
                                     ? QStringLiteral("用法：quibblemoor [--help | --version]\n")
                                     : QStringLiteral("Usage: quibblemoor [--help | --version]\n")),
             qPrintable(help.out));

    const Outcome refusal = run({QStringLiteral("猪")}, QString(), locale);
    QCOMPARE(refusal.status, 2);
    QCOMPARE(refusal.err,
             chinese ? QStringLiteral("quibblemoor：未知参数“猪”；请参阅 quibblemoor --help\n")
                     : QStringLiteral("quibblemoor: unknown argument '猪'; see "
                                      "quibblemoor --help\n"));

    const Outcome version = run({QStringLiteral("--version")}, QString(), locale);
    QCOMPARE(version.out, QStringLiteral("quibblemoor " QUIBBLEMOOR_VERSION "\n"));

    // No display at all: Qt's messages, then ours.
    const Outcome start = run({}, QString(), locale);
    QCOMPARE(start.status, 1);
    const QString sentence =
        chinese ? QStringLiteral("quibblemoor：窗口无法在 Qt 平台“xcb”上打开（DISPLAY 未设置，"
                                 "WAYLAND_DISPLAY 未设置）：没有设置 X 显示器；请在桌面会话中启动"
                                 "程序，或设置 DISPLAY。\n")
                : QStringLiteral("quibblemoor: the window cannot open on the Qt platform \"xcb\" "
                                 "(DISPLAY is unset, WAYLAND_DISPLAY is unset): no X display is "
                                 "set; start the program from a desktop session, or set "
                                 "DISPLAY.\n");
    QVERIFY2(start.err.endsWith(sentence), qPrintable(start.err));
}

void CommandLine::startUp_data()
{
    QTest::addColumn<bool>("refusing"); // the display turns every client away
    QTest::addColumn<QString>("shell"); // sh runs the program as "$@"
    QTest::addColumn<End>("end");
    QTest::addColumn<QString>("ours"); // a pattern for the sentence of ours after its start

    const QString mend = QStringLiteral("; [^\n]+\\.");
    const QString display = QStringLiteral("\":\\d+\"");
    QTest::newRow("unknown platform")
        << false << "QT_QPA_PLATFORM=nonsense exec \"$@\"" << End::Sentence
        << "\"nonsense\" \\(DISPLAY is " + display +
               ", WAYLAND_DISPLAY is unset\\): Qt could not start \"nonsense\"; [^\n]*"
               "QT_QPA_PLATFORM[^\n]*\\.";
    QTest::newRow("display refuses us")
        << true << "XAUTHORITY=/nonexistent exec \"$@\"" << End::Sentence
        << "\"xcb\" \\(DISPLAY is " + display + ", WAYLAND_DISPLAY is unset\\): the X server on " +
               display + " answers but likely refused the program" + mend;
    QTest::newRow("no X server there")
        << false << "DISPLAY=:4095 exec \"$@\"" << End::Sentence
        << "\"xcb\" \\(DISPLAY is \":4095\", WAYLAND_DISPLAY is unset\\): no X server answers on "
           "\":4095\"" +
               mend;
    // What the environment names is shown, not sent to the terminal.
    QTest::newRow("escape sequence in DISPLAY")
        << false << "DISPLAY=\"$(printf ':4095\\033[31m')\" exec \"$@\"" << End::Sentence
        << "\"xcb\" \\(DISPLAY is \":4095\\\\x1b\\[31m\", WAYLAND_DISPLAY is unset\\): the X "
           "server at \":4095\\\\x1b\\[31m\" could not be reached or refused the program\\.";
    QTest::newRow("no display set")
        << false << "unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE; exec \"$@\""
        << End::Sentence
        << "\"xcb\" \\(DISPLAY is unset, WAYLAND_DISPLAY is unset\\): no X display is set" + mend;
    QTest::newRow("no Wayland compositor")
        << false << "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=quibblemoor-none exec \"$@\""
        << End::Sentence
        << "\"wayland\" \\(DISPLAY is " + display +
               ", WAYLAND_DISPLAY is \"quibblemoor-none\"\\): check that a Wayland compositor "
               "runs at \"quibblemoor-none\", and that Qt's Wayland plugin is installed "
               "\\(qt6-wayland on Debian and Ubuntu\\)\\.";
    // Without QT_QPA_PLATFORM, Qt tries Wayland first where the environment
    // names a Wayland session, then X.
    QTest::newRow("WAYLAND_DISPLAY without a compositor, no DISPLAY")
        << false
        << "unset DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE; "
           "WAYLAND_DISPLAY=quibblemoor-none exec \"$@\""
        << End::Sentence
        << "\"wayland;xcb\" \\(DISPLAY is unset, WAYLAND_DISPLAY is \"quibblemoor-none\"\\): "
           "check that a Wayland compositor runs at \"quibblemoor-none\"[^\n]*; no X display is "
           "set" +
               mend;
    QTest::newRow("Wayland session, no display set")
        << false
        << "unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; XDG_SESSION_TYPE=wayland "
           "exec \"$@\""
        << End::Sentence
        << "\"wayland;xcb\" \\(DISPLAY is unset, WAYLAND_DISPLAY is unset\\): no Wayland display "
           "is set; [^\n]+; no X display is set" +
               mend;
    // Qt warns about the missing runtime folder while it connects.
    QTest::newRow("stdout and stderr closed, no XDG_RUNTIME_DIR")
        << false << "unset XDG_RUNTIME_DIR; exec \"$@\" >&- 2>&-" << End::Window << "";
}

void CommandLine::startUp()
{
    QFETCH(bool, refusing);
    QFETCH(QString, shell);
    QFETCH(End, end);
    QFETCH(QString, ours);

    QTemporaryDir scratch;
    const QString log = scratch.filePath(QStringLiteral("log"));
    VirtualDisplay::Options displayOptions;
    displayOptions.refuseClients = refusing;
    QuizProcess::Options programOptions;
    programOptions.wrapper = {QStringLiteral("sh"), QStringLiteral("-c"), shell,
                              QStringLiteral("sh")};
    programOptions.log = log;
    harness::Session session(displayOptions, programOptions, neverMs);
    QVERIFY2(!session.displayName().isEmpty(), qPrintable(session.error()));
    const auto said = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    };
    if (session.mainWindow()) {
        QVERIFY2(end == End::Window, qPrintable(said()));
        session.x().askToClose(session.mainWindow());
        QVERIFY(session.program().waitForEnd(neverMs));
        QCOMPARE(session.program().exitCode(), 0);
        return;
    }
    QVERIFY(session.program().waitForEnd(neverMs));
    const QString err = said();
    QVERIFY2(end == End::Sentence, qPrintable(err));
    // No abort and no core.
    QVERIFY2(session.program().exitCode() == 1, qPrintable(err));
    // Qt's own lines first, as Qt writes them; ours comes last, once.
    QVERIFY2(QRegularExpression(QStringLiteral("\\A(.*\n)+quibblemoor: the window cannot open on "
                                               "the Qt platform ") +
                                ours + QStringLiteral("\n\\z"))
                 .match(err)
                 .hasMatch(),
             qPrintable(err));
    QCOMPARE(err.count(QStringLiteral("quibblemoor: the window cannot open")), 1);
}

QTEST_GUILESS_MAIN(CommandLine)
#include "test_command_line.moc"
