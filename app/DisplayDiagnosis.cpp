// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "DisplayDiagnosis.h"

#include "Language.h"
#include "TerminalText.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

QString variable(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? translated(QT_TRANSLATE_NOOP("quibblemoor", "%1 is unset"))
                                 .arg(QLatin1String(name))
                           : translated(QT_TRANSLATE_NOOP("quibblemoor", "%1 is \"%2\""))
                                 .arg(QLatin1String(name), value);
}

// Whether a server accepts a connection on a local socket; a leading '@'
// names an abstract one.
bool answersAt(const QByteArray& path)
{
    sockaddr_un address{};
    const auto length = std::size_t(path.size());
    if (length >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), length);
    const bool abstract = path.startsWith('@');
    address.sun_path[0] = abstract ? '\0' : address.sun_path[0];
    const auto size = socklen_t(offsetof(sockaddr_un, sun_path) + length + (abstract ? 0 : 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool accepted =
        fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return accepted;
}

// ":N", ":N.S" and "unix:N" are this machine's, and its X server listens for
// them on a socket, abstract or in /tmp/.X11-unix; any other display is
// reached over the network, which the program does not try.
QString xcbMend()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        return translated(QT_TRANSLATE_NOOP(
            "quibblemoor", "no X display is set; start the program from a desktop session, or "
                           "set DISPLAY"));
    }
    const QRegularExpressionMatch local =
        QRegularExpression(QStringLiteral("\\A(?:unix)?:(\\d+)(?:\\.\\d+)?\\z")).match(display);
    const QByteArray socket = "/tmp/.X11-unix/X" + local.captured(1).toLatin1();
    if (!local.hasMatch()) {
        return translated(QT_TRANSLATE_NOOP("quibblemoor",
                                            "the X server at \"%1\" could not be reached or "
                                            "refused the program"))
            .arg(display);
    }
    if (answersAt('@' + socket) || answersAt(socket)) {
        return translated(QT_TRANSLATE_NOOP("quibblemoor",
                                            "the X server on \"%1\" answers but likely refused "
                                            "the program; check XAUTHORITY, xauth or xhost"))
            .arg(display);
    }
    return translated(QT_TRANSLATE_NOOP("quibblemoor",
                                        "no X server answers on \"%1\"; start the program from a "
                                        "desktop session, or set DISPLAY to a running one"))
        .arg(display);
}

// The program does not ask a Wayland compositor itself: where a display is
// named, either none runs there or Qt's Wayland plugin is missing, and Qt's
// messages above tell which.
QString waylandMend()
{
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        return translated(QT_TRANSLATE_NOOP(
            "quibblemoor", "no Wayland display is set; start the program from a Wayland "
                           "session, or set WAYLAND_DISPLAY"));
    }
    return translated(QT_TRANSLATE_NOOP("quibblemoor",
                                        "check that a Wayland compositor runs at \"%1\", and "
                                        "that Qt's Wayland plugin is installed (qt6-wayland on "
                                        "Debian and Ubuntu)"))
        .arg(display);
}

// The one sentence that follows Qt's messages when it gives up. Qt tries
// the platforms of QT_QPA_PLATFORM in their order, or else its own choice,
// the same in Qt 6.4 and 6.8: Wayland first where the environment names a
// Wayland session, then X, the default of Debian's Qt. (The program gives
// Qt no -platform argument.)
QString sentence()
{
    QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
        const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                             qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
        platforms = wayland ? QStringLiteral("wayland;xcb") : QStringLiteral("xcb");
    }
    QStringList mends;
    for (const QString& platform : platforms.split(u';')) {
        // A platform may carry arguments: "name:argument,...".
        const QString name = platform.section(u':', 0, 0);
        if (name == QLatin1String("xcb")) {
            mends << xcbMend();
        } else if (name.startsWith(QLatin1String("wayland"))) {
            mends << waylandMend();
        } else {
            mends << translated(QT_TRANSLATE_NOOP("quibblemoor", "Qt could not start \"%1\"; set "
                                                                 "QT_QPA_PLATFORM to another "
                                                                 "platform, or unset it"))
                         .arg(platform);
        }
    }
    mends.removeDuplicates();
    const QString text =
        translated(QT_TRANSLATE_NOOP("quibblemoor", "quibblemoor: the window cannot open on the Qt "
                                                    "platform \"%1\" (%2, %3): %4."))
            .arg(platforms, variable("DISPLAY"), variable("WAYLAND_DISPLAY"),
                 mends.join(translated(QT_TRANSLATE_NOOP("quibblemoor", "; "))));
    // The environment's values are in it, shown as they are but for what a
    // terminal would act on.
    return terminalText(text) + u'\n';
}

// Qt ends a start it cannot make with a fatal message, then aborts and
// leaves a core for what is no fault of the program's. Every message goes
// on, as it is, to the handler that was in place; after the fatal one the
// sentence follows and the program ends with status 1. The handler keeps no
// state, so Qt's xcb reader thread may log through it at any time: qtHandler
// is set while the main thread is the only one, and never changes after.
QtMessageHandler qtHandler = nullptr;

void passOn(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    qtHandler(type, context, message);
    if (type == QtFatalMsg) {
        std::fputs(sentence().toLocal8Bit().constData(), stderr);
        std::_Exit(1);
    }
}

} // namespace

void openDisplayOrExit(std::optional<QApplication>& app, int& argc, char* argv[])
{
    qtHandler = qInstallMessageHandler(passOn);
    app.emplace(argc, argv);
    qInstallMessageHandler(qtHandler);
}
