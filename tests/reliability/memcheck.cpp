// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Runs the real program under valgrind's memcheck on a private X server:
// waits for the window, picks the pig (its box answered with Return), types
// into the small box and presses Talvoren指令 (its box answered with Escape),
// waits for the referee's box at 20 (Return), and quits through 退出. Fails
// when the program does not exit with 0, when valgrind finds memory that our
// own code allocated and lost ("definitely lost" with our code as the first
// caller past the allocator), or a memory error with our code among its top
// frames. Our code is what the build compiled from this tree; leaks and
// errors wholly inside Qt, fontconfig and the X libraries are counted in the
// summary but are not ours to fix.
//
//   memcheck [--program PATH] [--keep-log FILE]
//
// --keep-log keeps valgrind's XML report.
#include "Controls.h"
#include "QtText.h"
#include "Session.h"
#include "Texts.h"
#include "Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdio>
#include <map>

using cases::Answer;

namespace
{

// Everything under valgrind is slow: start-up takes tens of seconds, and a
// loaded machine stretches that further.
constexpr int startMs = 300000;
constexpr int stepMs = 60000;

struct Frame {
    QString function;
    QString object;
    QString directory;
    QString file;
    QString line;

    bool ours() const
    {
        const QString where = directory.isEmpty() ? object : directory + QLatin1Char('/');
        return where.startsWith(QStringLiteral(QUIBBLEMOOR_SOURCE_DIR "/")) ||
               where.startsWith(QStringLiteral(QUIBBLEMOOR_BINARY_DIR "/"));
    }
    QString text() const
    {
        return function + QStringLiteral(" (") +
               (file.isEmpty() ? object : file + QLatin1Char(':') + line) + QLatin1Char(')');
    }
};

struct Error {
    QString kind;
    QString what;
    long long bytes = 0;
    std::vector<Frame> stack; // the first stack: where it happened
};

// valgrind's XML report of one process.
void readReport(const QByteArray& report, std::vector<Error>& errors)
{
    QXmlStreamReader xml(report);
    Error error;
    Frame frame;
    int stacks = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            if (name == u"error") {
                error = Error{};
                stacks = 0;
            } else if (name == u"stack") {
                ++stacks;
            } else if (name == u"frame") {
                frame = Frame{};
            } else if (name == u"kind") {
                error.kind = xml.readElementText();
            } else if (name == u"text" || name == u"what") {
                error.what = xml.readElementText(QXmlStreamReader::SkipChildElements);
            } else if (name == u"leakedbytes") {
                error.bytes = xml.readElementText().toLongLong();
            } else if (name == u"fn") {
                frame.function = xml.readElementText();
            } else if (name == u"obj") {
                frame.object = xml.readElementText();
            } else if (name == u"dir") {
                frame.directory = xml.readElementText();
            } else if (name == u"file") {
                frame.file = xml.readElementText();
            } else if (name == u"line") {
                frame.line = xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (name == u"frame" && stacks == 1) {
                error.stack.push_back(frame);
            } else if (name == u"error") {
                errors.push_back(error);
            }
        }
    }
}

// A process that Qt forks at start-up writes its own report into the same
// file, after the program's.
std::vector<Error> readReports(const QString& path)
{
    std::vector<Error> errors;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray all = file.readAll();
        for (qsizetype start = all.indexOf("<?xml"); start >= 0;) {
            const qsizetype next = all.indexOf("<?xml", start + 1);
            readReport(all.mid(start, next < 0 ? -1 : next - start), errors);
            start = next;
        }
    }
    return errors;
}

// Where our code is to blame, the frame that says so; else null.
const Frame* blame(const Error& error)
{
    if (error.kind == u"Leak_DefinitelyLost") {
        // The first caller past the allocator owns the block.
        for (const Frame& frame : error.stack) {
            if (!frame.object.contains(QStringLiteral("vgpreload"))) {
                return frame.ours() ? &frame : nullptr;
            }
        }
        return nullptr;
    }
    if (error.kind.startsWith(QStringLiteral("Leak_"))) {
        return nullptr;
    }
    for (std::size_t k = 0; k < error.stack.size() && k < 6; ++k) {
        if (error.stack[k].ours()) {
            return &error.stack[k];
        }
    }
    return nullptr;
}

class Memcheck
{
public:
    explicit Memcheck(harness::Session& session) : session(session) {}

    bool drive();

private:
    bool answerNext(std::string_view title, Answer way);

    harness::Session& session;
};

// The box that comes next must have the title, and the keyboard focus for
// a key: without it no keyboard user could answer the box.
bool Memcheck::answerNext(std::string_view title, Answer way)
{
    const WindowId box = session.waitForBox(stepMs);
    if (!box) {
        std::fprintf(stderr, "memcheck: no '%s' box came\n", title.data());
        return false;
    }
    const QString shown = session.x().title(box);
    if (shown != qtText(title)) {
        std::fprintf(stderr, "memcheck: a box '%s' came in place of '%s'\n", qPrintable(shown),
                     title.data());
        return false;
    }
    std::printf("memcheck: box '%s' gets %s\n", qPrintable(shown), cases::nameOf(way));
    if (!session.answer(box, way, stepMs)) {
        std::fprintf(stderr,
                     "memcheck: the box '%s' did not get the keyboard focus, so no keyboard user "
                     "could answer it\n",
                     qPrintable(shown));
        return false;
    }
    if (!session.waitUntilGone(box, stepMs)) {
        std::fprintf(stderr, "memcheck: the box '%s' stayed\n", qPrintable(shown));
        return false;
    }
    return true;
}

// Each box's answer sets the count back to 1 or 2, so the referee's box comes
// only when the third step waits for it.
bool Memcheck::drive()
{
    if (!session.press("Option1") || !answerNext(texts::markingTitle, Answer::Enter)) {
        return false;
    }
    if (!session.press("Text2") || !session.input().type(QStringLiteral("memcheck")) ||
        !session.press("Command1") || !answerNext(texts::farewellTitle, Answer::Escape)) {
        return false;
    }
    std::printf("memcheck: waiting for the referee's box at 20\n");
    std::fflush(stdout);
    if (!answerNext(texts::markingTitle, Answer::Enter)) {
        return false;
    }
    if (!session.press("Command2") || !answerNext(texts::farewellTitle, Answer::Enter)) {
        return false;
    }
    // valgrind looks for leaks once the program has ended.
    if (!session.program().waitForEnd(startMs)) {
        std::fprintf(stderr, "memcheck: the program did not end after the exit button\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    harness::stopOnSignals();
    QString program;
    QString keepLog;
    QStringList arguments = QCoreApplication::arguments().mid(1);
    bool understood = true;
    while (understood && arguments.size() >= 2) {
        const QString option = arguments.takeFirst();
        const QString value = arguments.takeFirst();
        if (option == QStringLiteral("--program")) {
            program = value;
        } else if (option == QStringLiteral("--keep-log")) {
            keepLog = value;
        } else {
            understood = false;
        }
    }
    if (!understood || !arguments.isEmpty()) {
        std::fprintf(stderr, "usage: memcheck [--program PATH] [--keep-log FILE]\n");
        return 2;
    }

    const QTemporaryDir work;
    const auto started = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return (long long)std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::steady_clock::now() - started)
            .count();
    };
    const QStringList valgrind{QStringLiteral("valgrind"),
                               QStringLiteral("--tool=memcheck"),
                               QStringLiteral("--leak-check=full"),
                               QStringLiteral("--show-leak-kinds=definite,possible"),
                               QStringLiteral("--num-callers=40"),
                               QStringLiteral("--xml=yes"),
                               QStringLiteral("--xml-file=") +
                                   work.filePath(QStringLiteral("valgrind.%p.xml"))};
    int status = 1;
    bool driven = false;
    {
        harness::Session session(VirtualDisplay::Options{},
                                 {program, valgrind, work.filePath("program.log")}, startMs);
        if (!session.error().isEmpty()) {
            std::fprintf(stderr, "memcheck: %s\n", qPrintable(session.error()));
            return session.displayName().isEmpty() ? 2 : 1;
        }
        std::printf("memcheck: window up after %lld s on display %s\n", seconds(),
                    qPrintable(session.displayName()));
        std::fflush(stdout);
        Memcheck memcheck(session);
        if (memcheck.drive()) {
            driven = true;
            status = session.program().exitCode();
        } else if (harness::interrupted()) {
            return 130;
        }
        std::printf("memcheck: ran %lld s under valgrind, exit status %d\n", seconds(), status);
    }

    std::map<QString, long long> lost;
    int errors = 0;
    int ours = 0;
    QByteArray logs;
    const QDir dir(work.path());
    for (const QString& name : dir.entryList({QStringLiteral("valgrind.*.xml")})) {
        for (const Error& error : readReports(dir.filePath(name))) {
            if (error.kind.startsWith(QStringLiteral("Leak_"))) {
                lost[error.kind] += error.bytes;
            } else {
                ++errors;
            }
            if (const Frame* frame = blame(error)) {
                std::printf("memcheck: ours: %s: %s\n    at %s\n", qPrintable(error.kind),
                            qPrintable(error.what), qPrintable(frame->text()));
                ++ours;
            }
        }
        QFile report(dir.filePath(name));
        if (report.open(QIODevice::ReadOnly)) {
            logs += report.readAll();
        }
    }
    std::printf("memcheck: valgrind: definitely lost %lld bytes, indirectly %lld, possibly %lld; "
                "%d errors\n",
                lost[QStringLiteral("Leak_DefinitelyLost")],
                lost[QStringLiteral("Leak_IndirectlyLost")],
                lost[QStringLiteral("Leak_PossiblyLost")], errors);
    if (!keepLog.isEmpty()) {
        QFile kept(keepLog);
        if (kept.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            kept.write(logs);
        }
    }
    if (!driven) {
        std::printf("memcheck: FAILED: the session stopped short (above)\n");
        return 1;
    }
    if (status != 0) {
        std::printf("memcheck: FAILED: the program ended with status %d\n", status);
        return 1;
    }
    if (ours > 0) {
        std::printf("memcheck: FAILED: leaks or errors in the project's own code (above)\n");
        return 1;
    }
    std::printf("memcheck: passed: no leak and no error of the project's own code\n");
    return 0;
}
