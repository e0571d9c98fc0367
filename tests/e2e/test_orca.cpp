// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built program as a blind user meets it: through Orca, the desktop's
// screen reader, in a session of its own that starts with the program, on a
// private X server under openbox, with real keys, on a session bus and an
// accessibility bus of its own. Orca's voice writes down each line it is
// given, with the time: the lines checked here are what the user hears.
// One session, played in order, each step waiting for the words it expects
// and telling how long after its key they reached the speech server.
#include "AccessibilityBus.h"
#include "Controls.h"
#include "Layout.h"
#include "Pixels.h"
#include "QtText.h"
#include "QuizProcess.h"
#include "ScreenReader.h"
#include "StopCode.h"
#include "Texts.h"
#include "VirtualDisplay.h"
#include "Wait.h"
#include "XConnection.h"
#include "Xdotool.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace
{

using harness::ControlName;
using harness::within;

// The longest a step may take on a loaded machine; a step ends as soon as
// its words are heard.
constexpr int stepMs = 30000;

QString textOf(ControlName control)
{
    return qtText(control.control().text);
}

// The name a screen reader gives the control: its own, or its text.
QString nameOf(ControlName control)
{
    const layout::Control& spec = control.control();
    return qtText(spec.accessibleName.empty() ? spec.text : spec.accessibleName);
}

// The text of the label that names the control.
QString labelOf(std::string_view name)
{
    for (const layout::Control& label : layout::controls) {
        if (label.labelFor == name) {
            return qtText(label.text);
        }
    }
    return {};
}

// A line as said, in the compatibility form in which the speech server
// takes it ("，" as ","), without the stop, question or exclamation mark at
// its end: Orca closes what it says with a full stop of its own, which for
// a text box's line takes the place of its closing "？".
// Orca says an arrow by its name.
QString said(const QString& line)
{
    static const QRegularExpression closing(QStringLiteral("[.?!]$"));
    return line.normalized(QString::NormalizationForm_KC)
        .replace(QStringLiteral("→"), QStringLiteral(" right arrow "))
        .remove(closing);
}

QStringList said(const QStringList& lines)
{
    QStringList plain;
    for (const QString& line : lines) {
        plain << said(line);
    }
    return plain;
}

QStringList said(const QList<ScreenReader::Line>& lines)
{
    QStringList plain;
    for (const ScreenReader::Line& line : lines) {
        plain << said(line.text);
    }
    return plain;
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

const QString frame = qtText(layout::form1.caption) + QStringLiteral(" frame");
const QString markingTitle = qtText(texts::markingTitle);
const QString farewellTitle = qtText(texts::farewellTitle);

// Where Orca's versions say the same thing in other words: one row for each
// major version that the tests run with (43 on Debian 12, 48 on Debian 13,
// 51 on Debian testing).
struct Wording {
    // The window as the session starts: 43 and 48 with its role, 51 by its
    // name alone.
    QString window;
    // Said before the window's news: 43 reads it as a notification.
    QString news;
    // A push button's role.
    QString button;
    // Said after a push button that takes the focus: 51 adds the key that
    // presses it, as Qt names it in the program's language (回车, Return).
    QString buttonKey;
    // An animal and its state: 43 says them on lines of their own.
    bool animalApart;
    // A box closed, the window is said again before the focus: 43 with its
    // role, 48 by its name alone, and 48 not always: on Debian 13 it left the
    // name out in about one session in six, going straight to the focus,
    // which is all a listener needs to know where they are.
    QString windowAgain;
    bool windowAgainAtTimes;
    // A text box reached by Tab has its whole text selected; 43 reads such
    // a selection one character short (one that ends at the end of the
    // text, on Qt 6.4).
    bool selectionShort;
};

const std::map<int, Wording> wordings = {
    {43,
     {.window = frame,
      .news = QStringLiteral("notification "),
      .button = QStringLiteral(" push button"),
      .buttonKey = QString(),
      .animalApart = true,
      .windowAgain = frame,
      .windowAgainAtTimes = false,
      .selectionShort = true}},
    {48,
     {.window = frame,
      .news = QString(),
      .button = QStringLiteral(" button"),
      .buttonKey = QString(),
      .animalApart = false,
      .windowAgain = qtText(layout::form1.caption),
      .windowAgainAtTimes = true,
      .selectionShort = false}},
    {51,
     {.window = qtText(layout::form1.caption),
      .news = QString(),
      .button = QStringLiteral(" button"),
      .buttonKey = QStringLiteral("回车"),
      .animalApart = false,
      .windowAgain = qtText(layout::form1.caption),
      .windowAgainAtTimes = true,
      .selectionShort = false}},
};

// What the sanitizers of a sanitizer build found in the program, from its
// log; empty when nothing. One leak is Qt's, not ours: its AT-SPI key filter
// keeps a copy of each key until the screen reader says whether it takes it,
// and when the answer is late (Orca on a loaded machine) and the key's window
// has meanwhile gone, it drops the copy without freeing it
// (qspiapplicationadaptor.cpp, every Qt 6 so far). The copy is made in Qt's
// private code, which has no symbol to name in a suppression, and a
// suppression matches any frame of a leak's stack: one by the frame beneath
// (the application's event filters) would also pass a leak under the
// program's own filter (InputBlock). So the report is read here, and such a
// copy is known by its first frames: new, called from Qt's nameless code in
// libQt6Gui, called from the application's event filters. What the copy
// holds (its text) is reported as an indirect leak and goes with it.
QString sanitizerFaults(const QString& log)
{
    static const QRegularExpression error(QStringLiteral("^==[0-9]+==ERROR: (?!LeakSanitizer).*$|"
                                                         "^.*runtime error: .*$"),
                                          QRegularExpression::MultilineOption);
    static const QRegularExpression leak(QStringLiteral("^(Direct|Indirect) leak of .*\n"
                                                        "(( +#.*\n)*)"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression qtKeyCopy(QStringLiteral(
        "\\A +#0 .* in operator new\\(.*\n"
        "( +#[0-9]+ 0x[0-9a-f]+  \\([^)]*/libQt6Gui\\.so[^)]*\\)\n)+"
        " +#[0-9]+ .* in QCoreApplicationPrivate::sendThroughApplicationEventFilters\\("));
    QStringList faults;
    for (QRegularExpressionMatchIterator found = error.globalMatch(log); found.hasNext();) {
        faults << found.next().captured(0);
    }
    for (QRegularExpressionMatchIterator found = leak.globalMatch(log); found.hasNext();) {
        const QRegularExpressionMatch m = found.next();
        if (m.captured(1) == QStringLiteral("Direct") &&
            !qtKeyCopy.match(m.captured(2)).hasMatch()) {
            faults << m.captured(0);
        }
    }
    return faults.join(u'\n');
}

// The major version in what `orca --version` prints ("43.1", "Orca version
// 48.1, …"); 0 if none.
int majorOf(const QString& version)
{
    static const QRegularExpression number(QStringLiteral("([0-9]+)\\.[0-9]"));
    return number.match(version).captured(1).toInt();
}

} // namespace

class TestOrca : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void riddleAtFirstStart();
    void pigPicked();
    void codeBoxAndAbout();
    void refereeSpeaks();
    void stopCodeBringsNoBox();
    void everyTabStopSpeaks_data();
    void everyTabStopSpeaks();
    void farewellEnds();

private:
    // The lines heard since the last step, as said(), up to the first line
    // `last` (included); waits for it.
    QStringList heardUpTo(const QString& last);
    // A key, and the time it went in.
    bool press(const QString& keys);
    // What this Orca says: a push button, the box's default button, a text
    // box's whole text selected, focus on the group's first animal (the
    // group, its title again as the animals' label, the animal and its
    // state), and the lines that follow a box's closing.
    QStringList buttonNamed(const QString& name) const
    {
        return QStringList{name + words.button} +
               (words.buttonKey.isEmpty() ? QStringList() : QStringList{words.buttonKey});
    }
    QStringList button(ControlName control) const { return buttonNamed(nameOf(control)); }
    QStringList okButton() const { return buttonNamed(QStringLiteral("确定")); }
    QString selected(const QString& text) const
    {
        return (words.selectionShort ? text.chopped(1) : text) + QStringLiteral(" selected");
    }
    QStringList pigLines(bool picked) const;
    QStringList afterBox(const QStringList& focus) const
    {
        return QStringList{words.windowAgain} + focus;
    }
    // Waits for the last line expected; true when the lines heard since the
    // last step are those expected, else mismatch says what was heard. Tells
    // how long after the last key the step's first and last lines came.
    bool hears(const QStringList& expected);

    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<AccessibilityBus> bus;
    std::unique_ptr<ScreenReader> reader;
    QTemporaryDir programLog{QDir::tempPath() + QStringLiteral("/test_orca-program-XXXXXX")};
    std::unique_ptr<QuizProcess> program;
    std::unique_ptr<Xdotool> input;
    std::unique_ptr<XConnection> x;
    Wording words;
    qsizetype step = 0;
    qint64 keyAtMs = 0;
    QString mismatch;
    bool broken = false;
};

QStringList TestOrca::pigLines(bool picked) const
{
    const QString group = textOf("Frame1");
    const QString state = picked ? QStringLiteral("selected radio button")
                                 : QStringLiteral("not selected radio button");
    return words.animalApart
               ? QStringList{group + QStringLiteral(" panel"), group, nameOf("Option1"), state}
               : QStringList{group + QStringLiteral(" panel"), group,
                             nameOf("Option1") + u' ' + state};
}

QStringList TestOrca::heardUpTo(const QString& expectedLast)
{
    const QString last = said(expectedLast);
    QStringList lines;
    within(stepMs, [&] {
        lines = said(reader->heard());
        return lines.indexOf(last, step) >= 0;
    });
    const qsizetype end = lines.indexOf(last, step);
    const QStringList said = lines.mid(step, end < 0 ? -1 : end + 1 - step);
    if (end >= step && keyAtMs) {
        const QList<ScreenReader::Line> times = reader->heard();
        qInfo("the step's words reached the speech server %lld ms after its last key (the "
              "first of them at %lld ms)",
              times.at(end).atMs - keyAtMs, times.at(step).atMs - keyAtMs);
    }
    keyAtMs = 0;
    step = end < 0 ? lines.size() : end + 1;
    return said;
}

bool TestOrca::press(const QString& keys)
{
    keyAtMs = nowMs();
    return input->key(keys);
}

bool TestOrca::hears(const QStringList& expectedLines)
{
    QStringList expected;
    for (const QString& line : expectedLines) {
        expected << said(line);
    }
    const QStringList heard = heardUpTo(expected.last());
    mismatch = QStringLiteral("heard:    %1\nexpected: %2")
                   .arg(heard.join(QStringLiteral(" | ")), expected.join(QStringLiteral(" | ")));
    const bool windowLeftOut = words.windowAgainAtTimes &&
                               expectedLines.first() == words.windowAgain &&
                               heard == expected.mid(1);
    return heard == expected || windowLeftOut;
}

void TestOrca::initTestCase()
{
    display = std::make_unique<VirtualDisplay>(
        VirtualDisplay::Options{.windowManager = QStringLiteral("openbox")});
    QVERIFY2(!display->name().isEmpty(), qPrintable(display->error()));
    bus = std::make_unique<AccessibilityBus>(display->name());
    QVERIFY2(bus->isReady(), "no session bus with the AT-SPI bus launcher");
    reader = std::make_unique<ScreenReader>(display->name());
    QVERIFY2(reader->error().isEmpty(), qPrintable(reader->error()));
    qInfo("Orca %s", qPrintable(reader->version()));
    const auto wording = wordings.find(majorOf(reader->version()));
    // A newer Orca is no reason to skip: its words are measured once and
    // written down.
    if (wording == wordings.end()) {
        QFAIL(qPrintable(QStringLiteral("no wording known for Orca %1: hear what it says (the "
                                        "mismatches under the nearest row) and add a row to "
                                        "wordings")
                             .arg(reader->version())));
    }
    words = wording->second;
    step = reader->heard().size();
    input = std::make_unique<Xdotool>(display->name());
    x = std::make_unique<XConnection>(display->name());
    // A desktop with a screen reader on turns the toolkits' accessibility
    // on; this session has no desktop to do so.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // In a sanitizer build the program's leaks are judged from its report
    // (sanitizerFaults): the sanitizers leave the program its own status
    // (exitcode=0) and what they found in its log, with the frames under
    // Qt's code that the harness has the slow unwinder find.
    if (!qgetenv("LSAN_OPTIONS").isEmpty()) {
        qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":exitcode=0");
    }
    QuizProcess::Options options;
    options.log = programLog.filePath(QStringLiteral("program.log"));
    program = std::make_unique<QuizProcess>(display->name(), options);
}

void TestOrca::init()
{
    if (broken) {
        QSKIP("the session broke at an earlier step");
    }
}

void TestOrca::cleanup()
{
    if (QTest::currentTestFailed()) {
        programLog.setAutoRemove(false);
        qInfo("the program's output: %s", qPrintable(programLog.path()));
    }
    broken = broken || QTest::currentTestFailed();
    if (QTest::currentTestFailed() && reader) {
        QStringList all;
        for (const ScreenReader::Line& line : reader->heard()) {
            all << QStringLiteral("%1 %2").arg(line.atMs).arg(line.text);
        }
        qInfo("all that was heard:\n%s", qPrintable(all.join(u'\n')));
    }
}

void TestOrca::cleanupTestCase()
{
    program.reset();
    x.reset();
    reader.reset();
    bus.reset();
    display.reset();
}

// The first start in Orca's session, without a key: the window, the question
// box by its label, and at the clock's first tick the riddle that it
// writes into the box, said as the window's news (a screen reader does
// not read out by itself what a program writes where the focus is). The
// tick is seen as the first change of the count's picture. Orca may come
// to the box after the tick, and then read the riddle in it too.
void TestOrca::riddleAtFirstStart()
{
    WindowId window = 0;
    QVERIFY(within(stepMs,
                   [&] { return (window = x->findWindow(qtText(layout::form1.caption))) != 0; }));
    // The count is empty until the tick writes "1" into it.
    const QRect count = harness::controlRect("Label2").translated(x->geometry(window).topLeft());
    QVERIFY2(within(stepMs, [&] { return harness::hasInk(x->grab(count)); }),
             "the count did not start");
    const qint64 tickAtMs = nowMs();
    const QString question = said(qtText(texts::question));
    const QString news = words.news + question;
    const QStringList heard = heardUpTo(news);
    const QString box = said(labelOf("Text1") + QStringLiteral(" text"));
    mismatch = QStringLiteral("heard: %1").arg(heard.join(QStringLiteral(" | ")));
    QVERIFY2(heard == (QStringList{said(words.window), box, news}) ||
                 heard == (QStringList{said(words.window), box, question, news}),
             qPrintable(mismatch));
    qInfo("the riddle was heard %lld ms after the first tick",
          reader->heard().at(step - 1).atMs - tickAtMs);
}

// Tab to the animals, Space picks the pig: its box; Escape answers it.
void TestOrca::pigPicked()
{
    QVERIFY(press("Tab"));
    QVERIFY2(hears(pigLines(false)), qPrintable(mismatch));
    QVERIFY(press("space"));
    QVERIFY2(hears(QStringList{QStringLiteral("selected"), QStringLiteral("alert ") + markingTitle,
                               said(qtText(texts::pigMessage))} +
                   okButton()),
             qPrintable(mismatch));
    QVERIFY(press("Escape"));
    QVERIFY2(hears(afterBox(pigLines(true))), qPrintable(mismatch));
}

// Tab into the code box: its name and role. Some text typed, Tab, Space:
// the about box, with its whole text; Escape answers it.
void TestOrca::codeBoxAndAbout()
{
    const QString codeBox = nameOf("Text2") + QStringLiteral(" text");
    const QStringList command = button("Command1");
    QVERIFY(press("Tab"));
    QVERIFY2(hears(QStringList{codeBox}), qPrintable(mismatch));
    QVERIFY(press("Tab"));
    QVERIFY2(hears(command), qPrintable(mismatch));
    QVERIFY(press("space"));
    QVERIFY2(
        hears((QStringList{QStringLiteral("alert ") + farewellTitle, said(qtText(texts::about))} +
               okButton())),
        qPrintable(mismatch));
    QVERIFY(press("Escape"));
    QVERIFY2(hears(afterBox(command)), qPrintable(mismatch));
}

// Twenty seconds after the last answer the referee speaks.
void TestOrca::refereeSpeaks()
{
    QVERIFY2(hears((QStringList{QStringLiteral("alert ") + markingTitle,
                                said(qtText(texts::refereeMessage))} +
                    okButton())),
             qPrintable(mismatch));
}

// Return answers the referee; back in the window, into the code box, the
// stop code, Tab to Talvoren指令, Space, and Tab to 退出: no box came, and
// the clock has stopped, so that the Tab round that follows has all the
// time it needs. The keys go in as fast as they are typed, without waiting
// for Orca's words: on a loaded machine those come seconds late, and the
// clock brings the referee again 19 s after the answer. What Orca says of
// the focus on its way and of the edit then varies (it skips a focus that
// has moved on); it ends with 退出.
void TestOrca::stopCodeBringsNoBox()
{
    const QStringList exit = said(button("Command2"));
    QVERIFY(press("Return"));
    // The window manager gives the window the keyboard back.
    const WindowId window = x->findWindow(qtText(layout::form1.caption));
    QVERIFY(within(stepMs, [&] { return window && x->focus() == window; }));
    QVERIFY(press("shift+Tab"));
    QVERIFY(input->type(qtText(stopCode)));
    QVERIFY(press("Tab"));
    QVERIFY(press("space"));
    QVERIFY(press("Tab"));
    // 退出, and the lines said after it.
    QStringList heard = heardUpTo(exit.first());
    for (const QString& line : exit.mid(1)) {
        heard += heardUpTo(line);
    }
    mismatch = QStringLiteral("heard: %1").arg(heard.join(QStringLiteral(" | ")));
    QVERIFY2(heard.mid(heard.size() - exit.size()) == exit, qPrintable(mismatch));
    for (const QString& line : heard) {
        QVERIFY2(!line.startsWith(QStringLiteral("alert")), qPrintable(mismatch));
    }
}

// Round the window by Tab and back by Shift+Tab, from 退出: each stop says
// its name and role, a text box its selected text, and nothing else is said.
void TestOrca::everyTabStopSpeaks_data()
{
    const QString code = qtText(stopCode);
    const QStringList questionBox{labelOf("Text1") + QStringLiteral(" text"),
                                  selected(qtText(texts::question))};
    const QStringList codeBox{nameOf("Text2") + QStringLiteral(" text"), selected(code)};
    const QStringList command = button("Command1");
    const QStringList exit = button("Command2");

    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("Tab to the question") << "Tab" << questionBox;
    QTest::newRow("Tab to the animals") << "Tab" << pigLines(true);
    QTest::newRow("Tab to the code box") << "Tab" << codeBox;
    QTest::newRow("Tab to Talvoren指令") << "Tab" << command;
    QTest::newRow("Tab to 退出") << "Tab" << exit;
    QTest::newRow("Shift+Tab to Talvoren指令") << "shift+Tab" << command;
    QTest::newRow("Shift+Tab to the code box") << "shift+Tab" << codeBox;
    QTest::newRow("Shift+Tab to the animals") << "shift+Tab" << pigLines(true);
    QTest::newRow("Shift+Tab to the question") << "shift+Tab" << questionBox;
    QTest::newRow("Shift+Tab to 退出") << "shift+Tab" << exit;
}

void TestOrca::everyTabStopSpeaks()
{
    QFETCH(QString, key);
    QFETCH(QStringList, heard);
    QVERIFY(press(key));
    QVERIFY2(hears(heard), qPrintable(mismatch));
}

// Space on 退出: the farewell box with its whole text; Return answers
// it and the program ends. Never in the whole session was the count said
// on its own.
void TestOrca::farewellEnds()
{
    QVERIFY(press("space"));
    QVERIFY2(hears((QStringList{QStringLiteral("alert ") + farewellTitle,
                                said(qtText(texts::exitText))} +
                    okButton())),
             qPrintable(mismatch));
    QVERIFY(press("Return"));
    QVERIFY(program->waitForEnd(stepMs));
    QFile file(programLog.filePath(QStringLiteral("program.log")));
    const QString log =
        file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    QVERIFY2(program->exitCode() == 0, qPrintable(log.right(3000)));
    const QString faults = sanitizerFaults(log);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    for (const QString& line : said(reader->heard())) {
        QVERIFY2(!number.match(line).hasMatch(), qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(TestOrca)
#include "test_orca.moc"
