// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include "Language.h"
#include "TerminalText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{

// QT_TRANSLATE_NOOP only marks the English text for the catalogue; translated() looks it up at
// each print, so this pointer always holds the source wording.
const char* const usage = QT_TRANSLATE_NOOP(
    "quibblemoor", "Usage: quibblemoor [--help | --version]\n"
                   "\n"
                   "A one-window joke quiz: a pig and a donkey run a race and a dog is the\n"
                   "referee. Started without arguments, it opens its window.\n"
                   "\n"
                   "  -h, --help     print this help and exit\n"
                   "  -v, --version  print the version and exit\n"
                   "\n"
                   "Qt reads its settings from the environment, for example\n"
                   "QT_QPA_PLATFORM=wayland or QT_SCALE_FACTOR=2.\n");

void say(FILE* stream, const QString& text)
{
    // Passing the text through "%s" keeps any '%' in a translated message from being read as a
    // conversion.
    std::fprintf(stream, "%s", text.toLocal8Bit().constData());
}

// Writes the help or the version; a write that fails (a full disk, a closed
// pipe) is a failure of the program, said on stderr.
int print(const QString& text, const QString& what)
{
    if (std::fputs(text.toLocal8Bit().constData(), stdout) == EOF || std::fflush(stdout) == EOF) {
        // errno is read here, straight after the failed fputs or fflush, before translated() runs
        // and can overwrite it.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        say(stderr, translated(QT_TRANSLATE_NOOP("quibblemoor", "quibblemoor: cannot write the "
                                                                "%1: %2\n"))
                        .arg(what, reason));
        return 1;
    }
    return 0;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char* argv[])
{
    // argv[0] is the program's own name, so argc of 1 means no arguments and the caller goes on to
    // open the window.
    if (argc < 2) {
        return std::nullopt;
    }
    const auto is = [](const char* argument, const char* shortName, const char* longName) {
        return std::strcmp(argument, shortName) == 0 || std::strcmp(argument, longName) == 0;
    };
    // Both flags are worked out before argc is checked, so that the refusal below can use them.
    const bool help = is(argv[1], "-h", "--help");
    const bool version = is(argv[1], "-v", "--version");
    if (argc == 2 && help) {
        return print(translated(usage), translated(QT_TRANSLATE_NOOP("quibblemoor", "help")));
    }
    if (argc == 2 && version) {
        return print(QStringLiteral("quibblemoor " QUIBBLEMOOR_VERSION "\n"),
                     translated(QT_TRANSLATE_NOOP("quibblemoor", "version")));
    }
    // A known option followed by more arguments refuses the first extra one: "--help extra"
    // reports 'extra'. Here argc is above 2, so argv[2] exists.
    const char* unknown = help || version ? argv[2] : argv[1];
    say(stderr, translated(QT_TRANSLATE_NOOP("quibblemoor", "quibblemoor: unknown argument "
                                                            "'%1'; see quibblemoor --help\n"))
                    .arg(terminalText(QString::fromUtf8(unknown), 64)));
    // Status 2 marks a usage error, set apart from 1 for a failed write.
    return 2;
}
