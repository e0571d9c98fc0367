// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Sway.h"

#include "DieWithTest.h"
#include "QuizProcess.h"
#include "Wait.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <pwd.h>
#include <unistd.h>

namespace
{

constexpr const char* testUser = "quibblemoor-test";
constexpr int toolMs = 10000;

// The test user's uid and gid, the user created when missing (a system user:
// no home, no shell, no password). Only root gets here.
std::optional<std::pair<uid_t, gid_t>> testAccount(QString* failure)
{
    const passwd* entry = getpwnam(testUser);
    if (!entry) {
        QProcess useradd;
        useradd.setStandardOutputFile(QProcess::nullDevice());
        useradd.setStandardErrorFile(QProcess::nullDevice());
        useradd.start(QStringLiteral("/usr/sbin/useradd"),
                      {QStringLiteral("--system"), QStringLiteral("--user-group"),
                       QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"),
                       QStringLiteral("/nonexistent"), QStringLiteral("--shell"),
                       QStringLiteral("/usr/sbin/nologin"), QStringLiteral("--comment"),
                       QStringLiteral("runs sway for the Quibblemoor tests"),
                       QString::fromLatin1(testUser)});
        useradd.waitForFinished(30000);
        // A test running beside us may have made it first: useradd then
        // fails, and the user is there all the same.
        entry = getpwnam(testUser);
    }
    if (!entry) {
        *failure = QStringLiteral("could not create the user %1 to run sway as (useradd)")
                       .arg(QString::fromLatin1(testUser));
        return std::nullopt;
    }
    return std::pair{entry->pw_uid, entry->pw_gid};
}

QRect rectOf(const QJsonValue& value)
{
    const QJsonObject r = value.toObject();
    return {r[QLatin1String("x")].toInt(), r[QLatin1String("y")].toInt(),
            r[QLatin1String("width")].toInt(), r[QLatin1String("height")].toInt()};
}

void collectViews(const QJsonObject& node, std::vector<Compositor::View>& views)
{
    if (node.contains(QLatin1String("pid"))) {
        Compositor::View view;
        view.id = node[QLatin1String("id")].toInteger();
        view.pid = node[QLatin1String("pid")].toInteger();
        view.appId = node[QLatin1String("app_id")].toString();
        view.title = node[QLatin1String("name")].toString();
        view.shell = node[QLatin1String("shell")].toString();
        view.focused = node[QLatin1String("focused")].toBool();
        // window_rect: the inside, relative to the container's rect (which
        // leaves out the title bar).
        const QRect outer = rectOf(node[QLatin1String("rect")]);
        const QRect inner = rectOf(node[QLatin1String("window_rect")]);
        view.client = inner.translated(outer.topLeft());
        view.frame = view.client;
        views.push_back(view);
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node[QLatin1String(children)].toArray()) {
            collectViews(child.toObject(), views);
        }
    }
}

} // namespace

Sway::Sway()
{
    if (!start()) {
        endProcess(keyboard);
        endProcess(sway);
        if (harness::interrupted()) {
            failure = QStringLiteral("interrupted");
        } else if (failure.isEmpty()) {
            failure = QStringLiteral("sway did not come up");
        }
        const QString tail = log();
        if (!tail.isEmpty()) {
            failure += QStringLiteral("; sway said:\n") + tail;
        }
    }
}

Sway::~Sway()
{
    endProcess(keyboard);
    endProcess(sway);
}

bool Sway::start()
{
    if (!runtime.isValid()) {
        failure = QStringLiteral("no runtime folder: %1").arg(runtime.errorString());
        return false;
    }
    const QDir folder(runtime.path());
    if (geteuid() == 0) {
        const auto account = testAccount(&failure);
        if (!account) {
            return false;
        }
        const auto [uid, gid] = *account;
        if (chown(QFile::encodeName(runtime.path()).constData(), uid, gid) != 0) {
            failure = QStringLiteral("cannot give the runtime folder to %1")
                          .arg(QString::fromLatin1(testUser));
            return false;
        }
        switchUser = {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(uid),
                      QStringLiteral("--regid=%1").arg(gid), QStringLiteral("--clear-groups")};
    }
    // Whatever root's umask: the user reads the configuration and runs the
    // program.
    const auto readable =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto runnable = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    programCopy = folder.filePath(QStringLiteral("quibblemoor"));
    if (!QFile::copy(QuizProcess::builtProgram(), programCopy) ||
        !QFile::setPermissions(programCopy, runnable)) {
        failure = QStringLiteral("cannot copy the program into the runtime folder");
        return false;
    }
    leakOptions = qEnvironmentVariable("LSAN_OPTIONS");
    QStringList leakOptionList = leakOptions.split(u':');
    for (QString& option : leakOptionList) {
        if (option.startsWith(QLatin1String("suppressions="))) {
            const QString copy = folder.filePath(QStringLiteral("lsan.supp"));
            if (!QFile::copy(option.mid(13), copy) || !QFile::setPermissions(copy, readable)) {
                failure =
                    QStringLiteral("cannot copy the leak suppressions %1").arg(option.mid(13));
                return false;
            }
            option = QStringLiteral("suppressions=") + copy;
        }
    }
    leakOptions = leakOptionList.join(u':');
    // No Xwayland: a window that shows is a native one. Scale 1: a pixel of
    // the screen is a pixel of the window.
    const QString config = folder.filePath(QStringLiteral("config"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("xwayland disable\noutput * scale 1\n") < 0 || !file.flush() ||
        !file.setPermissions(readable)) {
        failure = QStringLiteral("cannot write sway's configuration");
        return false;
    }
    file.close();

    QProcessEnvironment environment = this->environment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    // The headless default draws nothing for grim to take.
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    sway.setProcessEnvironment(environment);
    sway.setStandardOutputFile(QProcess::nullDevice());
    sway.setStandardErrorFile(folder.filePath(QStringLiteral("sway.log")));
    // SIGTERM, so that a sway outliving us still removes its sockets; its own
    // process group, so that a Ctrl-C reaches only us and we end it in order.
    dieWithTest(sway, SIGTERM, true);
    QStringList command = asUser("TERM");
    command << QStringLiteral("sway") << QStringLiteral("-c") << config;
    sway.start(command.takeFirst(), command);
    if (!sway.waitForStarted(5000)) {
        failure = QStringLiteral("sway did not start (scripts/install-deps test)");
        return false;
    }
    // Up: it has made its headless output, and answers on its socket.
    const auto hasOutput = [this] {
        QByteArray outputs;
        return run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_outputs")},
                   &outputs) &&
               !QJsonDocument::fromJson(outputs).array().isEmpty();
    };
    if (!harness::within(30000,
                         [&] { return sway.state() == QProcess::NotRunning || hasOutput(); }) ||
        sway.state() == QProcess::NotRunning) {
        failure = QStringLiteral("sway did not come up");
        return false;
    }
    const QStringList locks =
        folder.entryList({QStringLiteral("wayland-*.lock")}, QDir::Files | QDir::System);
    if (locks.size() != 1) {
        failure = QStringLiteral("sway's socket is not in its runtime folder");
        return false;
    }
    socket = locks.front().chopped(5);

    // A keyboard, plugged in for the whole session. wtype makes a virtual
    // keyboard for each call and takes it away when it ends; with no other
    // keyboard the seat would lose its keyboard between calls, each call
    // would give the program a new one, and a key pressed before the
    // program had taken that one would be lost. This one does nothing but
    // stay: wtype sleeping for half an hour.
    dieWithTest(keyboard, SIGKILL);
    keyboard.setProcessEnvironment(this->environment());
    keyboard.setStandardOutputFile(QProcess::nullDevice());
    keyboard.setStandardErrorFile(QProcess::nullDevice());
    QStringList holder = asUser();
    holder << QStringLiteral("wtype") << QStringLiteral("-s") << QStringLiteral("1800000");
    keyboard.start(holder.takeFirst(), holder);
    const auto seatHasKeyboard = [this] {
        QByteArray seats;
        if (!run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_seats")},
                 &seats)) {
            return false;
        }
        const QJsonArray list = QJsonDocument::fromJson(seats).array();
        // wl_seat's capability bit 2: a keyboard.
        return !list.isEmpty() &&
               (list.first().toObject()[QLatin1String("capabilities")].toInt() & 2) != 0;
    };
    if (!keyboard.waitForStarted(5000) ||
        !harness::within(
            toolMs,
            [&] { return keyboard.state() == QProcess::NotRunning || seatHasKeyboard(); }) ||
        keyboard.state() == QProcess::NotRunning) {
        failure = QStringLiteral("wtype gave sway no keyboard (scripts/install-deps test)");
        return false;
    }
    return true;
}

QProcessEnvironment Sway::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME",
                             "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Caches (fontconfig's, Qt's) go to the runtime folder, gone at the end.
    environment.insert(QStringLiteral("HOME"), runtime.path());
    environment.insert(QStringLiteral("SWAYSOCK"),
                       QDir(runtime.path()).filePath(QStringLiteral("sway.sock")));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    if (!leakOptions.isEmpty()) {
        environment.insert(QStringLiteral("LSAN_OPTIONS"), leakOptions);
    }
    return environment;
}

QStringList Sway::asUser(const char* deathSignal) const
{
    if (switchUser.isEmpty()) {
        return {};
    }
    // Changing the user clears the death signal set before: setpriv sets it
    // again after the change.
    return switchUser + QStringList{QStringLiteral("--pdeathsig"), QString::fromLatin1(deathSignal),
                                    QStringLiteral("--")};
}

bool Sway::run(const QString& tool, const QStringList& arguments, QByteArray* output) const
{
    QProcess process;
    dieWithTest(process);
    process.setProcessEnvironment(environment());
    if (!output) {
        process.setStandardOutputFile(QProcess::nullDevice());
    }
    process.setStandardErrorFile(QProcess::nullDevice());
    QStringList command = asUser() + QStringList{tool} + arguments;
    process.start(command.takeFirst(), command);
    if (!process.waitForFinished(toolMs)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (output) {
        *output = process.readAllStandardOutput();
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString Sway::log() const
{
    QFile file(QDir(runtime.path()).filePath(QStringLiteral("sway.log")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(qMax(0, lines.size() - 10)).join(u'\n');
}

std::vector<Sway::View> Sway::views() const
{
    std::vector<View> list;
    QByteArray tree;
    if (run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")}, &tree)) {
        collectViews(QJsonDocument::fromJson(tree).object(), list);
    }
    return list;
}

QImage Sway::grab(const QRect& rect) const
{
    QByteArray picture;
    // PPM: no compression to wait for.
    if (!run(QStringLiteral("grim"),
             {QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-g"),
              QStringLiteral("%1,%2 %3x%4")
                  .arg(rect.x())
                  .arg(rect.y())
                  .arg(rect.width())
                  .arg(rect.height()),
              QStringLiteral("-")},
             &picture)) {
        return {};
    }
    return QImage::fromData(picture, "PPM").convertToFormat(QImage::Format_RGB32);
}

QImage Sway::grabScreen() const
{
    QByteArray picture;
    if (!run(QStringLiteral("grim"),
             {QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-")}, &picture)) {
        return {};
    }
    return QImage::fromData(picture, "PPM").convertToFormat(QImage::Format_RGB32);
}

bool Sway::keys(const QStringList& names) const
{
    QStringList arguments;
    for (const QString& name : names) {
        arguments << QStringLiteral("-k") << name;
    }
    return run(QStringLiteral("wtype"), arguments);
}

bool Sway::type(const QString& text) const
{
    return run(QStringLiteral("wtype"), {QStringLiteral("--"), text});
}

bool Sway::close(qint64 id) const
{
    return run(QStringLiteral("swaymsg"), {QStringLiteral("[con_id=%1] kill").arg(id)});
}

void Sway::quit()
{
    endProcess(sway);
}
