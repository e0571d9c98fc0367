// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "DisplayDiagnosis.h"

#include "Messages.h"
#include "TerminalText.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace
{

// What Qt said while it started: the platforms it tried, from its own
// account of loading each one's plugin, and whether it failed to open a file
// for want of descriptors.
struct Attempt {
    QString platform;
    bool pluginFound;
};

struct Notes {
    std::vector<Attempt> attempts;
    bool descriptorsRanOut = false;
};

QString variable(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? translated(QT_TRANSLATE_NOOP("quibblemoor", "%1 is unset"))
                                 .arg(QLatin1String(name))
                           : translated(QT_TRANSLATE_NOOP("quibblemoor", "%1 is \"%2\""))
                                 .arg(QLatin1String(name), value);
}

// Whether a message of Qt's says that it could not open a file for want of
// descriptors: it ends in what strerror says for that.
bool outOfDescriptors(const QString& message)
{
    for (const int error : {EMFILE, ENFILE}) {
        if (message.endsWith(QString::fromLocal8Bit(std::strerror(error)))) {
            return true;
        }
    }
    return false;
}

// Whether the program is out of descriptors: Qt said so, or none is left now.
bool noDescriptorLeft(const Notes& notes)
{
    if (notes.descriptorsRanOut) {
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
    return translated(QT_TRANSLATE_NOOP(
                          "quibblemoor",
                          "the program ran out of file descriptors (ulimit -n is %1); raise the "
                          "limit"))
        .arg(limit.rlim_cur == RLIM_INFINITY
                 ? translated(QT_TRANSLATE_NOOP("quibblemoor", "unlimited"))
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
        return translated(QT_TRANSLATE_NOOP(
            "quibblemoor", "no X display is set; start the program from a desktop session, or "
                           "set DISPLAY"));
    }
    // ":N", ":N.S" and "unix:N" are this machine's; anything else is reached
    // over the network, which we do not probe.
    const QRegularExpression local(QStringLiteral("\\A(?:unix)?:(\\d+)(?:\\.\\d+)?\\z"));
    const QRegularExpressionMatch match = local.match(display);
    if (!match.hasMatch()) {
        return translated(QT_TRANSLATE_NOOP(
                              "quibblemoor",
                              "the X server at \"%1\" could not be reached or did not let the "
                              "program in"))
            .arg(display);
    }
    const QByteArray socketPath = "/tmp/.X11-unix/X" + match.captured(1).toLatin1();
    Listening listening = listensOn('@' + socketPath);
    if (listening == Listening::No) {
        listening = listensOn(socketPath);
    }
    switch (listening) {
    case Listening::Yes:
        return translated(QT_TRANSLATE_NOOP(
                              "quibblemoor",
                              "the X server on \"%1\" is running but refused the program; its "
                              "authority (XAUTHORITY, xauth, xhost) does not let this user in"))
            .arg(display);
    case Listening::NoDescriptor:
        return descriptorMend();
    case Listening::No:
        break;
    }
    return translated(QT_TRANSLATE_NOOP(
                          "quibblemoor",
                          "no X server is running on \"%1\"; start the program from a desktop "
                          "session, or set DISPLAY to a running one"))
        .arg(display);
}

// What stopped a Wayland platform. Without WAYLAND_DISPLAY, a client looks
// for wayland-0.
QString waylandMend()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!name.startsWith(QLatin1Char('/')) && runtime.isEmpty()) {
        return translated(QT_TRANSLATE_NOOP(
            "quibblemoor", "XDG_RUNTIME_DIR is unset, so the Wayland display cannot be found; "
                           "start the program from a desktop session"));
    }
    const QString path = name.startsWith(QLatin1Char('/')) ? name : runtime + u'/' + name;
    switch (listensOn(QFile::encodeName(path))) {
    case Listening::Yes:
        return translated(QT_TRANSLATE_NOOP(
                              "quibblemoor",
                              "the Wayland compositor at \"%1\" is running but did not let the "
                              "program in"))
            .arg(path);
    case Listening::NoDescriptor:
        return descriptorMend();
    case Listening::No:
        break;
    }
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
               ? translated(QT_TRANSLATE_NOOP(
                                "quibblemoor",
                                "no Wayland display is set, and no compositor listens at \"%1\"; "
                                "start the program from a desktop session, or set "
                                "WAYLAND_DISPLAY"))
                     .arg(path)
               : translated(QT_TRANSLATE_NOOP(
                                "quibblemoor",
                                "no Wayland compositor listens at \"%1\"; start the program from "
                                "a desktop session, or set WAYLAND_DISPLAY to a running one"))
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

QString mendFor(const Attempt& attempt, const Notes& notes)
{
    if (!attempt.pluginFound) {
        if (noDescriptorLeft(notes)) {
            return descriptorMend();
        }
        const QString package = packageOf(attempt.platform);
        return package.isEmpty()
                   ? translated(QT_TRANSLATE_NOOP(
                         "quibblemoor", "Qt knows no platform of that name; set QT_QPA_PLATFORM to "
                                        "one that Qt lists above, or unset it"))
                   : translated(
                         QT_TRANSLATE_NOOP("quibblemoor",
                                           "its Qt plugin is not installed; install the package %1 "
                                           "(on Debian and Ubuntu)"))
                         .arg(package);
    }
    if (attempt.platform == QLatin1String("xcb")) {
        return xcbMend();
    }
    if (isWayland(attempt.platform)) {
        return waylandMend();
    }
    return noDescriptorLeft(notes)
               ? descriptorMend()
               : translated(QT_TRANSLATE_NOOP("quibblemoor",
                                              "Qt could not start it; its messages above say why"));
}

QString displayOf(const QString& platform)
{
    if (platform == QLatin1String("xcb")) {
        return variable("DISPLAY");
    }
    if (isWayland(platform)) {
        return variable("WAYLAND_DISPLAY");
    }
    return variable("DISPLAY") + translated(QT_TRANSLATE_NOOP("quibblemoor", ", ")) +
           variable("WAYLAND_DISPLAY");
}

// The one sentence that follows Qt's messages when it gives up.
QString sentence(const Notes& notes)
{
    QStringList clauses;
    for (const Attempt& attempt : notes.attempts) {
        clauses << translated(
                       QT_TRANSLATE_NOOP("quibblemoor", "on the Qt platform \"%1\" (%2), %3"))
                       .arg(attempt.platform, displayOf(attempt.platform), mendFor(attempt, notes));
    }
    if (clauses.isEmpty()) {
        clauses << translated(
                       QT_TRANSLATE_NOOP("quibblemoor",
                                         "Qt could not start (%1, %2); its messages above say why"))
                       .arg(variable("QT_QPA_PLATFORM"), displayOf(QString()));
    }
    // The environment's values are in it, shown as they are but for what a
    // terminal would act on.
    return translated(
               QT_TRANSLATE_NOOP("quibblemoor", "quibblemoor: the window cannot open: %1.\n"))
        .arg(terminalText(clauses.join(translated(QT_TRANSLATE_NOOP("quibblemoor", "; ")))));
}

// Qt's messages while the application is constructed. Every message of Qt,
// Xlib and GLib goes out as it is written, through the handler that was in
// place; the notes are taken beside it. A message handler is a plain
// function, so it finds the notes of the start under way through `notes`,
// which is set only while QApplication is constructed.
class Listener
{
public:
    explicit Listener(Notes& taken)
    {
        notes = &taken;
        before = qInstallMessageHandler(handle);
    }
    ~Listener()
    {
        qInstallMessageHandler(before);
        notes = nullptr;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        before(type, context, message);
        // "Could not find the Qt platform plugin "x" in ..." and "Could not
        // load the Qt platform plugin "x" in ... even though it was found."
        static const QRegularExpression plugin(
            QStringLiteral("\\ACould not (find|load) the Qt platform plugin \"([^\"]*)\""));
        notes->descriptorsRanOut = notes->descriptorsRanOut || outOfDescriptors(message);
        if (context.category && std::strcmp(context.category, "qt.qpa.plugin") == 0) {
            const QRegularExpressionMatch match = plugin.match(message);
            if (match.hasMatch()) {
                notes->attempts.push_back(
                    {match.captured(2), match.captured(1) == QLatin1String("load")});
            }
        }
        if (type == QtFatalMsg) {
            std::fputs(sentence(*notes).toLocal8Bit().constData(), stderr);
            // No abort and no core: there is nothing to debug.
            std::_Exit(1);
        }
    }

    static inline QtMessageHandler before = nullptr;
    static inline Notes* notes = nullptr;
};

} // namespace

void openDisplayOrExit(std::optional<QApplication>& app, int& argc, char* argv[])
{
    Notes notes;
    const Listener listener(notes);
    app.emplace(argc, argv);
}
