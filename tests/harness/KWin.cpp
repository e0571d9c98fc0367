// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "KWin.h"

#include "DieWithTest.h"
#include "Pixels.h"
#include "QuizProcess.h"
#include "Wait.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace
{

// KWin's screen, inside a slightly larger Xvfb.
const QRect screen(QPoint(0, 0), Compositor::screenSize);
// Where the pointer waits: no window's, and inside KWin's own window on the
// Xvfb, which then has the X keyboard focus (no window manager there: the
// focus follows the pointer).
const QPoint parking = screen.bottomRight();
constexpr int callMs = 10000;

// Each window as KWin knows it, and the pointer, on one line of its log.
// Only normal windows and dialogs: no desktop, panel or KWin's own
// on-screen messages. Without Xwayland, every window is a Wayland one.
constexpr const char* listing = R"js(
const windows = [];
for (const w of workspace.windowList()) {
    if (!w.normalWindow && !w.dialog) {
        continue;
    }
    const f = w.frameGeometry;
    const c = w.clientGeometry;
    windows.push({id: String(w.internalId), pid: w.pid, title: w.caption,
                  appId: w.desktopFileName || w.resourceClass, active: w.active,
                  maximizable: w.maximizable,
                  frame: [f.x, f.y, f.width, f.height], client: [c.x, c.y, c.width, c.height]});
}
const p = workspace.cursorPos;
print("%1 " + JSON.stringify({cursor: [p.x, p.y], windows: windows}));
)js";

QRect rectOf(const QJsonValue& value)
{
    const QJsonArray r = value.toArray();
    return QRectF(r.at(0).toDouble(), r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble())
        .toRect();
}

} // namespace

KWin::KWin()
{
    if (!start()) {
        endProcess(kwin);
        if (harness::interrupted()) {
            failure = QStringLiteral("interrupted");
        } else if (failure.isEmpty()) {
            failure = QStringLiteral("kwin_wayland did not come up");
        }
        QFile log(QDir(runtime.path()).filePath(QStringLiteral("kwin.log")));
        if (log.open(QIODevice::ReadOnly)) {
            const QStringList lines =
                QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
            failure += QStringLiteral("; kwin_wayland said:\n") +
                       lines.mid(qMax(0, lines.size() - 10)).join(u'\n');
        }
    }
}

KWin::~KWin()
{
    endProcess(kwin);
    if (!busName.isEmpty()) {
        QDBusConnection::disconnectFromBus(busName);
    }
    bus.reset();
}

bool KWin::start()
{
    if (!runtime.isValid()) {
        failure = QStringLiteral("no runtime folder: %1").arg(runtime.errorString());
        return false;
    }
    const QDir folder(runtime.path());
    VirtualDisplay::Options outer;
    outer.screen = QStringLiteral("1024x768x24");
    display.emplace(outer);
    if (display->name().isEmpty()) {
        failure = display->error();
        return false;
    }
    x.emplace(display->name());
    input.emplace(display->name());

    // KWin wants a session bus; a private one, which the test joins too.
    bus.emplace(runtime.path());
    if (bus->address().isEmpty()) {
        failure = QStringLiteral("no session bus (dbus-daemon, scripts/install-deps test)");
        return false;
    }
    busName = QStringLiteral("quibblemoor-kwin-%1").arg(quintptr(this));
    if (!QDBusConnection::connectToBus(bus->address(), busName).isConnected()) {
        failure = QStringLiteral("cannot join KWin's session bus");
        return false;
    }

    // A fresh home: KWin's defaults (Breeze), with no animations, so that
    // a window shows in its place at once.
    if (!folder.mkpath(QStringLiteral(".config"))) {
        failure = QStringLiteral("cannot make KWin's configuration folder");
        return false;
    }
    QFile globals(folder.filePath(QStringLiteral(".config/kdeglobals")));
    if (!globals.open(QIODevice::WriteOnly) ||
        globals.write("[KDE]\nAnimationDurationFactor=0\n") < 0 || !globals.flush()) {
        failure = QStringLiteral("cannot write KWin's configuration");
        return false;
    }
    globals.close();

    socket = QStringLiteral("wayland-quibblemoor");
    QProcessEnvironment environment = this->environment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), display->name());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
    kwin.setProcessEnvironment(environment);
    kwin.setStandardOutputFile(QProcess::nullDevice());
    kwin.setStandardErrorFile(folder.filePath(QStringLiteral("kwin.log")));
    // SIGTERM, so that a KWin outliving us still removes its socket.
    dieWithTest(kwin, SIGTERM, true);
    kwin.start(QStringLiteral("kwin_wayland"),
               {QStringLiteral("--x11-display"), display->name(), QStringLiteral("--width"),
                QString::number(screen.width()), QStringLiteral("--height"),
                QString::number(screen.height()), QStringLiteral("--socket"), socket,
                QStringLiteral("--no-lockscreen"), QStringLiteral("--no-global-shortcuts"),
                QStringLiteral("--no-kactivities")});
    if (!kwin.waitForStarted(5000)) {
        failure = QStringLiteral("kwin_wayland did not start (scripts/install-deps test)");
        return false;
    }
    // Up: its socket is there, and it runs a script.
    const QString lock = folder.filePath(socket + QStringLiteral(".lock"));
    const bool up = harness::within(60000, [&] {
        return kwin.state() == QProcess::NotRunning ||
               (QFile::exists(lock) && ask(QString::fromLatin1(listing)).has_value());
    });
    if (!up || kwin.state() == QProcess::NotRunning) {
        return false;
    }
    return parkPointer();
}

QProcessEnvironment KWin::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME",
                             "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "SWAYSOCK",
                             "WAYLAND_DEBUG", "KDE_FULL_SESSION", "KDE_SESSION_VERSION"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("HOME"), runtime.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    // The look is Qt's own, as under the other compositors: no desktop's
    // platform theme. The title bars are KWin's all the same.
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    return environment;
}

QString KWin::program() const
{
    return QuizProcess::builtProgram();
}

std::optional<QJsonObject> KWin::ask(const QString& script) const
{
    const QString name = QStringLiteral("quibblemoor-%1").arg(++scripts);
    const QString path = QDir(runtime.path()).filePath(name + QStringLiteral(".js"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(script.arg(name).toUtf8()) < 0 ||
        !file.flush()) {
        return std::nullopt;
    }
    file.close();
    QDBusConnection connection(busName);
    const auto call = [&](const QString& object, const QString& interface, const QString& method,
                          const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"),
                                                              object, interface, method);
        message.setArguments(arguments);
        return connection.call(message, QDBus::Block, callMs);
    };
    const QString scripting = QStringLiteral("org.kde.kwin.Scripting");
    const QDBusMessage loaded =
        call(QStringLiteral("/Scripting"), scripting, QStringLiteral("loadScript"), {path, name});
    if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty() ||
        loaded.arguments().first().toInt() < 0) {
        QFile::remove(path);
        return std::nullopt;
    }
    const int id = loaded.arguments().first().toInt();
    const QDBusMessage ran = call(QStringLiteral("/Scripting/Script%1").arg(id),
                                  QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"), {});
    // KWin reads the script and runs it after it has answered: the answer is
    // the script's line on its log ("js: NAME {...}"), read a whole line at a
    // time.
    std::optional<QJsonObject> answer;
    const QByteArray marker = name.toUtf8() + ' ';
    QFile log(QDir(runtime.path()).filePath(QStringLiteral("kwin.log")));
    if (ran.type() == QDBusMessage::ReplyMessage && log.open(QIODevice::ReadOnly)) {
        harness::within(callMs, [&] {
            log.seek(logRead);
            const QByteArray news = log.readAll();
            const qsizetype end = news.lastIndexOf('\n');
            if (end < 0) {
                return kwin.state() == QProcess::NotRunning;
            }
            logRead += end + 1;
            for (const QByteArray& line : news.left(end).split('\n')) {
                const qsizetype at = line.indexOf(marker);
                if (at >= 0) {
                    answer = QJsonDocument::fromJson(line.mid(at + marker.size())).object();
                }
            }
            return answer.has_value() || kwin.state() == QProcess::NotRunning;
        });
    }
    call(QStringLiteral("/Scripting"), scripting, QStringLiteral("unloadScript"), {name});
    // Read only as the script runs, so kept until now.
    QFile::remove(path);
    return answer;
}

std::vector<Compositor::View> KWin::views() const
{
    const std::optional<QJsonObject> answer = ask(QString::fromLatin1(listing));
    if (!answer) {
        return {};
    }
    std::vector<View> list;
    for (const QJsonValue& value : (*answer)[QLatin1String("windows")].toArray()) {
        const QJsonObject window = value.toObject();
        const QString uuid = window[QLatin1String("id")].toString();
        auto known = ids.find(uuid);
        if (known == ids.end()) {
            known = ids.emplace(uuid, qint64(ids.size()) + 1).first;
        }
        View v;
        v.id = known->second;
        v.pid = window[QLatin1String("pid")].toInteger();
        v.appId = window[QLatin1String("appId")].toString();
        v.title = window[QLatin1String("title")].toString();
        v.shell = QStringLiteral("xdg_shell"); // no Xwayland: a native window
        v.focused = window[QLatin1String("active")].toBool();
        v.client = rectOf(window[QLatin1String("client")]);
        v.frame = rectOf(window[QLatin1String("frame")]);
        v.maximizable = window[QLatin1String("maximizable")].toBool();
        list.push_back(v);
    }
    return list;
}

QImage KWin::grab(const QRect& rect) const
{
    return x->grab(rect & screen);
}

QImage KWin::grabScreen() const
{
    return x->grab(screen);
}

bool KWin::keys(const QStringList& names) const
{
    for (const QString& name : names) {
        if (!input->key(name)) {
            return false;
        }
    }
    return true;
}

bool KWin::type(const QString& text) const
{
    return input->type(text);
}

bool KWin::parkPointer() const
{
    return input->move(parking) && pointerAt(parking);
}

bool KWin::pointerAt(QPoint point) const
{
    return harness::within(harness::answerMs, [&] {
        const std::optional<QJsonObject> answer = ask(QString::fromLatin1(listing));
        const QJsonArray cursor =
            answer ? (*answer)[QLatin1String("cursor")].toArray() : QJsonArray();
        return cursor.size() == 2 && qRound(cursor.at(0).toDouble()) == point.x() &&
               qRound(cursor.at(1).toDouble()) == point.y();
    });
}

// Pressed once KWin has moved its pointer there: a press that came before
// would land where the pointer was.
bool KWin::clickAt(QPoint point, int count) const
{
    return input->move(point) && pointerAt(point) && input->clickHere(count) && parkPointer();
}

bool KWin::click(QPoint point) const
{
    return clickAt(point, 1);
}

bool KWin::doubleClick(QPoint point) const
{
    return clickAt(point, 2);
}

bool KWin::close(qint64 id) const
{
    const auto v = view(id);
    if (!v) {
        return false;
    }
    // The title bar's middle band, above the inside: clear of its rounded
    // corners and its edges, which stand out from it as the buttons do.
    // KWin may list a window before its first picture reaches the screen:
    // the buttons are looked for until they show.
    const int height = v->client.top() - v->frame.top();
    const QRect band(v->frame.left() + 3, v->frame.top() + height / 4, v->frame.width() - 6,
                     height / 2);
    std::vector<std::pair<int, int>> buttons;
    if (height <= 0 || !harness::within(harness::answerMs, [&] {
            buttons = harness::titleBarButtons(grab(band));
            return !buttons.empty();
        })) {
        return false;
    }
    const auto [left, right] = buttons.front();
    return click(band.topLeft() + QPoint((left + right) / 2, band.height() / 2));
}

void KWin::quit()
{
    endProcess(kwin);
}
