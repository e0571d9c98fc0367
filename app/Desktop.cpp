// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Desktop.h"

#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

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

// What Qt and the X library say while they connect to the display: Qt's
// messages, and what Xlib writes straight to stderr (a refused connection).
// They are shown once the program has connected; when it cannot, one sentence
// of ours replaces them and Qt's fatal advice to reinstall the program.
std::vector<std::pair<QtMsgType, QString>> heldMessages;
std::FILE* heldStderr = nullptr;
int realStderr = -1;

void holdStderr()
{
    std::fflush(stderr);
    heldStderr = std::tmpfile();
    realStderr = heldStderr ? dup(STDERR_FILENO) : -1;
    if (realStderr >= 0) {
        dup2(fileno(heldStderr), STDERR_FILENO);
    }
}

// Gives stderr back; with replay, writes out what was held.
void releaseStderr(bool replay)
{
    if (realStderr < 0) {
        return;
    }
    std::fflush(stderr);
    dup2(realStderr, STDERR_FILENO);
    close(realStderr);
    realStderr = -1;
    std::rewind(heldStderr);
    char buffer[4096];
    std::size_t n = 0;
    while (replay && (n = std::fread(buffer, 1, sizeof buffer, heldStderr)) > 0) {
        std::fwrite(buffer, 1, n, stderr);
    }
    std::fclose(heldStderr);
    heldStderr = nullptr;
}

QString environment(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QStringLiteral("%1 is unset").arg(QLatin1String(name))
                           : QStringLiteral("%1 is \"%2\"").arg(QLatin1String(name), value);
}

void holdDisplayMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        heldMessages.emplace_back(type, message);
        return;
    }
    releaseStderr(false);
    const QString sentence =
        QStringLiteral("quibblemoor: no display could be reached, so the window cannot open "
                       "(%1, %2).\n")
            .arg(environment("DISPLAY"), environment("WAYLAND_DISPLAY"));
    std::fputs(sentence.toLocal8Bit().constData(), stderr);
    // No abort and no core: there is nothing to debug.
    std::_Exit(1);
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
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && version) {
        std::puts("quibblemoor " QUIBBLEMOOR_VERSION);
        return 0;
    }
    const char* unknown = help || version ? argv[2] : argv[1];
    std::fprintf(stderr, "quibblemoor: unknown argument '%s'; see quibblemoor --help\n", unknown);
    return 2;
}

void openDisplayOrExit(std::optional<QApplication>& app, int& argc, char* argv[])
{
    holdStderr();
    const QtMessageHandler qtHandler = qInstallMessageHandler(holdDisplayMessages);
    app.emplace(argc, argv);
    qInstallMessageHandler(qtHandler);
    releaseStderr(true);
    for (const auto& [type, message] : heldMessages) {
        qt_message_output(type, QMessageLogContext(), message);
    }
    heldMessages.clear();
}

void setDesktopIdentity()
{
    // Every size goes into the window's icon property before the window maps,
    // so the pictures are read at once, and as cheaply as they can be: the
    // built-in copy (the installed theme's icon is these same files, and a
    // theme lookup reads the theme's index and folders first), each file by
    // Qt's own PNG reader, told the format and not to guess it. A reader left
    // to guess (QIcon::addFile, QPixmap's file constructor) first asks every
    // image-format plugin whether it reads PNG, loading each with its
    // library: jpeg, gif, ico and whatever else is installed.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QImageReader reader(QStringLiteral(":/icons/quibblemoor-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral(QUIBBLEMOOR_APP_ID));
}

void hintMissingChineseFont()
{
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) {
        std::fputs("quibblemoor: no installed font has Chinese characters, so the texts show as "
                   "empty boxes; install a CJK font (fonts-noto-cjk on Debian and Ubuntu).\n",
                   stderr);
    }
}
