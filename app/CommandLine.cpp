// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include "TerminalText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{

constexpr const char* usage =
    "Usage: quibblemoor [--help | --version]\n"
    "\n"
    "A one-window joke quiz: a pig and a donkey run a race and a dog is the\n"
    "referee. Started without arguments, it opens its window.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n"
    "\n"
    "Qt reads its settings from the environment, for example\n"
    "QT_QPA_PLATFORM=wayland or QT_SCALE_FACTOR=2.\n";

// Writes the help or the version; a write that fails (a full disk, a closed
// pipe) is a failure of the program, said on stderr.
int print(const char* text, const char* what)
{
    if (std::fputs(text, stdout) == EOF || std::fflush(stdout) == EOF) {
        std::fprintf(stderr, "quibblemoor: cannot write the %s: %s\n", what, std::strerror(errno));
        return 1;
    }
    return 0;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char* argv[])
{
    if (argc < 2) {
        return std::nullopt;
    }
    const auto is = [](const char* argument, const char* shortName, const char* longName) {
        return std::strcmp(argument, shortName) == 0 || std::strcmp(argument, longName) == 0;
    };
    const bool help = is(argv[1], "-h", "--help");
    const bool version = is(argv[1], "-v", "--version");
    if (argc == 2 && help) {
        return print(usage, "help");
    }
    if (argc == 2 && version) {
        return print("quibblemoor " QUIBBLEMOOR_VERSION "\n", "version");
    }
    const char* unknown = help || version ? argv[2] : argv[1];
    const std::string shown = terminalText(QString::fromUtf8(unknown), 64).toStdString();
    std::fprintf(stderr, "quibblemoor: unknown argument '%s'; see quibblemoor --help\n",
                 shown.c_str());
    return 2;
}
