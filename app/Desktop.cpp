// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Desktop.h"

#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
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

// A text as a terminal should show it: characters that a terminal would act
// on are escaped, and with a longest, a long one is cut.
QString escaped(const QString& original, qsizetype longest = -1)
{
    QString text;
    for (const char32_t c : original.toUcs4()) {
        QString piece;
        if (c == U'\\') {
            piece = QStringLiteral("\\\\");
        } else if (QChar::isPrint(c)) {
            piece = QString::fromUcs4(&c, 1);
        } else if (c < 0x100) {
            piece = QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        } else {
            piece = QStringLiteral("\\u{%1}").arg(uint(c), 0, 16);
        }
        if (longest >= 0 && text.size() + piece.size() > longest) {
            text += QStringLiteral("...");
            break;
        }
        text += piece;
    }
    return text;
}

// An argument as the refusal shows it.
std::string shown(const char* argument)
{
    return escaped(QString::fromUtf8(argument), 64).toStdString();
}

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

// Why QApplication could not start. Every message of Qt, Xlib and GLib goes
// out as it is written; the handler below only notes, from Qt's own account
// of loading its platform plugin, which platforms it tried and whether it
// found each one's plugin. When Qt gives up, one sentence of ours follows its
// messages, from those notes and from what the environment shows: the
// display variables, whether something listens on the display's socket, and
// whether any descriptor is left.
struct Attempt {
    QString platform;
    bool pluginFound;
};
std::vector<Attempt> attempts;
QtMessageHandler qtHandler = nullptr;

QString variable(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QStringLiteral("%1 is unset").arg(QLatin1String(name))
                           : QStringLiteral("%1 is \"%2\"").arg(QLatin1String(name), value);
}

// Whether Qt could not open a file for want of descriptors: a message of its
// ends in what strerror says for that, or no descriptor is left now.
bool descriptorsRanOut = false;

bool outOfDescriptors(const QString& message)
{
    for (const int error : {EMFILE, ENFILE}) {
        if (message.endsWith(QString::fromLocal8Bit(std::strerror(error)))) {
            return true;
        }
    }
    return false;
}

bool noDescriptorLeft()
{
    if (descriptorsRanOut) {
        return true;
    }
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return false;
    }
    return errno == EMFILE || errno == ENFILE;
}

QString descriptorMend()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    return QStringLiteral("the program ran out of file descriptors (ulimit -n is %1); raise the "
                          "limit")
        .arg(limit.rlim_cur == RLIM_INFINITY ? QStringLiteral("unlimited")
                                             : QString::number(limit.rlim_cur));
}

enum class Listening { Yes, No, NoDescriptor };

// Whether something accepts connections on a local socket; an abstract one
// is named with a leading '@'.
Listening listensOn(const QByteArray& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return errno == EMFILE || errno == ENFILE ? Listening::NoDescriptor : Listening::No;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const bool abstract = path.startsWith('@');
    const std::size_t length = std::min(std::size_t(path.size()), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path, path.constData(), length);
    if (abstract) {
        address.sun_path[0] = '\0';
    }
    const auto size = socklen_t(offsetof(sockaddr_un, sun_path) + length + (abstract ? 0 : 1));
    const bool accepted = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0;
    close(fd);
    return accepted ? Listening::Yes : Listening::No;
}

// What stopped the X platform.
QString xcbMend()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        return QStringLiteral("no X display is set; start the program from a desktop session, or "
                              "set DISPLAY");
    }
    // ":N", ":N.S" and "unix:N" are this machine's; anything else is reached
    // over the network, which we do not probe.
    const QRegularExpression local(QStringLiteral("\\A(?:unix)?:(\\d+)(?:\\.\\d+)?\\z"));
    const QRegularExpressionMatch match = local.match(display);
    if (!match.hasMatch()) {
        return QStringLiteral("the X server at \"%1\" could not be reached or did not let the "
                              "program in")
            .arg(display);
    }
    const QByteArray socketPath = "/tmp/.X11-unix/X" + match.captured(1).toLatin1();
    Listening listening = listensOn('@' + socketPath);
    if (listening == Listening::No) {
        listening = listensOn(socketPath);
    }
    switch (listening) {
    case Listening::Yes:
        return QStringLiteral("the X server on \"%1\" is running but refused the program; its "
                              "authority (XAUTHORITY, xauth, xhost) does not let this user in")
            .arg(display);
    case Listening::NoDescriptor:
        return descriptorMend();
    case Listening::No:
        break;
    }
    return QStringLiteral("no X server is running on \"%1\"; start the program from a desktop "
                          "session, or set DISPLAY to a running one")
        .arg(display);
}

// What stopped a Wayland platform. Without WAYLAND_DISPLAY, a client looks
// for wayland-0.
QString waylandMend()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!name.startsWith(QLatin1Char('/')) && runtime.isEmpty()) {
        return QStringLiteral("XDG_RUNTIME_DIR is unset, so the Wayland display cannot be found; "
                              "start the program from a desktop session");
    }
    const QString path = name.startsWith(QLatin1Char('/')) ? name : runtime + u'/' + name;
    switch (listensOn(QFile::encodeName(path))) {
    case Listening::Yes:
        return QStringLiteral("the Wayland compositor at \"%1\" is running but did not let the "
                              "program in")
            .arg(path);
    case Listening::NoDescriptor:
        return descriptorMend();
    case Listening::No:
        break;
    }
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
               ? QStringLiteral("no Wayland display is set, and no compositor listens at \"%1\"; "
                                "start the program from a desktop session, or set "
                                "WAYLAND_DISPLAY")
                     .arg(path)
               : QStringLiteral("no Wayland compositor listens at \"%1\"; start the program from "
                                "a desktop session, or set WAYLAND_DISPLAY to a running one")
                     .arg(path);
}

bool isWayland(const QString& platform)
{
    return platform.startsWith(QLatin1String("wayland"));
}

// Qt's own platforms, by the Debian package that brings each one's plugin.
QString packageOf(const QString& platform)
{
    if (isWayland(platform)) {
        return QStringLiteral("qt6-wayland");
    }
    static const QStringList inQtGui = {
        QStringLiteral("xcb"),        QStringLiteral("offscreen"),    QStringLiteral("minimal"),
        QStringLiteral("minimalegl"), QStringLiteral("eglfs"),        QStringLiteral("linuxfb"),
        QStringLiteral("vnc"),        QStringLiteral("vkkhrdisplay"),
    };
    return inQtGui.contains(platform) ? QStringLiteral("libqt6gui6") : QString();
}

QString mendFor(const Attempt& attempt)
{
    if (!attempt.pluginFound) {
        if (noDescriptorLeft()) {
            return descriptorMend();
        }
        const QString package = packageOf(attempt.platform);
        return package.isEmpty()
                   ? QStringLiteral("Qt knows no platform of that name; set QT_QPA_PLATFORM to "
                                    "one that Qt lists above, or unset it")
                   : QStringLiteral("its Qt plugin is not installed; install the package %1 "
                                    "(on Debian and Ubuntu)")
                         .arg(package);
    }
    if (attempt.platform == QLatin1String("xcb")) {
        return xcbMend();
    }
    if (isWayland(attempt.platform)) {
        return waylandMend();
    }
    return noDescriptorLeft() ? descriptorMend()
                              : QStringLiteral("Qt could not start it; its messages above say why");
}

QString displayOf(const QString& platform)
{
    if (platform == QLatin1String("xcb")) {
        return variable("DISPLAY");
    }
    if (isWayland(platform)) {
        return variable("WAYLAND_DISPLAY");
    }
    return variable("DISPLAY") + QStringLiteral(", ") + variable("WAYLAND_DISPLAY");
}

void explainAndExit()
{
    QStringList clauses;
    for (const Attempt& attempt : attempts) {
        clauses << QStringLiteral("on the Qt platform \"%1\" (%2), %3")
                       .arg(attempt.platform, displayOf(attempt.platform), mendFor(attempt));
    }
    if (clauses.isEmpty()) {
        clauses << QStringLiteral("Qt could not start (%1, %2); its messages above say why")
                       .arg(variable("QT_QPA_PLATFORM"), displayOf(QString()));
    }
    // The environment's values are in it, shown as they are but for what a
    // terminal would act on.
    const QString sentence = QStringLiteral("quibblemoor: the window cannot open: %1.\n")
                                 .arg(escaped(clauses.join(QStringLiteral("; "))));
    std::fputs(sentence.toLocal8Bit().constData(), stderr);
    // No abort and no core: there is nothing to debug.
    std::_Exit(1);
}

void passAndNote(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    qtHandler(type, context, message);
    // "Could not find the Qt platform plugin "x" in ..." and "Could not load
    // the Qt platform plugin "x" in ... even though it was found."
    static const QRegularExpression plugin(
        QStringLiteral("\\ACould not (find|load) the Qt platform plugin \"([^\"]*)\""));
    descriptorsRanOut = descriptorsRanOut || outOfDescriptors(message);
    if (context.category && std::strcmp(context.category, "qt.qpa.plugin") == 0) {
        const QRegularExpressionMatch match = plugin.match(message);
        if (match.hasMatch()) {
            attempts.push_back({match.captured(2), match.captured(1) == QLatin1String("load")});
        }
    }
    if (type == QtFatalMsg) {
        explainAndExit();
    }
}

} // namespace

void openStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // The lower ones are open by now, so open() takes this one.
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            open("/dev/null", O_RDWR);
        }
    }
}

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
    std::fprintf(stderr, "quibblemoor: unknown argument '%s'; see quibblemoor --help\n",
                 shown(unknown).c_str());
    return 2;
}

void openDisplayOrExit(std::optional<QApplication>& app, int& argc, char* argv[])
{
    qtHandler = qInstallMessageHandler(passAndNote);
    app.emplace(argc, argv);
    qInstallMessageHandler(qtHandler);
    attempts.clear();
}

void setDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(QUIBBLEMOOR_APP_ID));
}

void setProgramIcon()
{
    // The pictures are read as cheaply as they can be: the built-in copy (the
    // installed theme's icon is these same files, and a theme lookup reads
    // the theme's index and folders first), each file by Qt's own PNG reader,
    // told the format and not to guess it. A reader left to guess
    // (QIcon::addFile, QPixmap's file constructor) first asks every
    // image-format plugin whether it reads PNG, loading each with its
    // library: jpeg, gif, ico and whatever else is installed.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QImageReader reader(QStringLiteral(":/icons/quibblemoor-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
}

namespace
{

// Watches a window for its first paint; the work runs from the event loop
// once the whole frame has been drawn and sent.
class FirstFrame : public QObject
{
public:
    FirstFrame(QWidget& window, std::function<void()> work) : work(std::move(work))
    {
        setParent(&window);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    work();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> work;
};

} // namespace

void afterFirstFrame(QWidget& window, std::function<void()> work)
{
    new FirstFrame(window, std::move(work));
}

void hintMissingChineseFont()
{
    // The minimal and offscreen platforms draw for no one.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("minimal") || platform == QLatin1String("offscreen")) {
        return;
    }
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) {
        std::fputs("quibblemoor: no installed font has Chinese characters, so the texts show as "
                   "empty boxes; install a CJK font (fonts-noto-cjk on Debian and Ubuntu).\n",
                   stderr);
    }
}
