// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Mutter.h"

#include "DieWithTest.h"
#include "Layout.h"
#include "Pixels.h"
#include "QuizProcess.h"
#include "Wait.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace
{

// mutter's screen, inside a slightly larger Xvfb.
const QRect screen(QPoint(0, 0), Compositor::screenSize);
// Where the pointer waits: no window's. (mutter 48 stops it short of the
// corner, and may hide it: it is no window's either way.)
const QPoint parking = screen.bottomRight();
// A row or a column of the screen is a window's when at least so many of its
// pixels differ from the desktop: the pointer, which mutter draws into the
// pictures wherever it is, is smaller.
constexpr int solid = 32;

// The title bar and border that Qt draws around the main window's inside,
// where the compositor draws none: what the frame (the window geometry that
// the program gives mutter) has beyond the inside (the layout's size), as
// wide on the left, the right and the bottom, the rest on top. Measured, not
// assumed: each Qt version's title bar has its own size (Qt 6.4's is
// 3/30/3/3, Qt 6.8's another look).
QMargins decorationAround(QSize frame)
{
    const QSize inside(layout::pixels(layout::form1.clientWidth),
                       layout::pixels(layout::form1.clientHeight));
    const int side = (frame.width() - inside.width()) / 2;
    const int top = frame.height() - inside.height() - side;
    if (side < 0 || top < side) {
        return {};
    }
    return QMargins(side, top, frame.width() - inside.width() - side, side);
}

// Whether a pixel is another than the desktop's: mutter draws its desktop's
// gradient dithered anew each time it repaints it, a step or two apart.
bool differs(QRgb a, QRgb b)
{
    constexpr int step = 24;
    return std::abs(qRed(a) - qRed(b)) > step || std::abs(qGreen(a) - qGreen(b)) > step ||
           std::abs(qBlue(a) - qBlue(b)) > step;
}

// The bounding box of the rows and columns of `picture` in which at least
// `solid` pixels differ from `desktop`: the windows, without the pointer.
QRect changed(const QImage& picture, const QImage& desktop)
{
    if (picture.size() != desktop.size()) {
        return {};
    }
    std::vector<int> rows(picture.height()), columns(picture.width());
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const auto* empty = reinterpret_cast<const QRgb*>(desktop.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (differs(line[x], empty[x])) {
                ++rows[y];
                ++columns[x];
            }
        }
    }
    const auto first = [](const std::vector<int>& counts) {
        const auto i = std::find_if(counts.begin(), counts.end(), [](int n) { return n >= solid; });
        return int(i - counts.begin());
    };
    const auto last = [](const std::vector<int>& counts) {
        const auto i =
            std::find_if(counts.rbegin(), counts.rend(), [](int n) { return n >= solid; });
        return int(counts.rend() - i) - 1;
    };
    const int top = first(rows), left = first(columns);
    const int bottom = last(rows), right = last(columns);
    return right < left || bottom < top ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

bool Mutter::offers(const QString& option)
{
    static const QString help = [] {
        QProcess mutter;
        dieWithTest(mutter);
        mutter.setProcessChannelMode(QProcess::MergedChannels);
        mutter.start(QStringLiteral("mutter"), {QStringLiteral("--help")});
        if (!mutter.waitForFinished(30000)) {
            mutter.kill();
            mutter.waitForFinished(1000);
            return QString();
        }
        return QString::fromUtf8(mutter.readAll());
    }();
    const QRegularExpression known(
        QStringLiteral("\\s%1[\\s=]").arg(QRegularExpression::escape(option)));
    return help.contains(known);
}

Mutter::Mutter()
{
    if (!start()) {
        remote.reset();
        endProcess(mutter);
        endProcess(pipewire);
        bus.reset();
        if (harness::interrupted()) {
            failure = QStringLiteral("interrupted");
        } else if (failure.isEmpty()) {
            failure = QStringLiteral("mutter did not come up");
        }
    }
}

Mutter::~Mutter()
{
    remote.reset();
    endProcess(mutter);
    endProcess(pipewire);
    bus.reset();
}

bool Mutter::start()
{
    if (!runtime.isValid()) {
        failure = QStringLiteral("no runtime folder: %1").arg(runtime.errorString());
        return false;
    }
    // Nested in an Xvfb where this mutter offers it; else (mutter 50 on)
    // headless, on a virtual monitor, seen and driven as a remote desktop.
    headless = !offers(QStringLiteral("--nested"));
    if (!headless) {
        VirtualDisplay::Options outer;
        outer.screen = QStringLiteral("1024x768x24");
        display.emplace(outer);
        if (display->name().isEmpty()) {
            failure = display->error();
            return false;
        }
        x.emplace(display->name());
        input.emplace(display->name());
    }

    // mutter wants a session bus; a private one.
    bus.emplace(runtime.path());
    busAddress = bus->address();
    if (busAddress.isEmpty()) {
        failure = QStringLiteral("no session bus (dbus-daemon, scripts/install-deps test)");
        return false;
    }

    socket = QStringLiteral("wayland-quibblemoor");
    QProcessEnvironment environment = this->environment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DEBUG"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    QStringList arguments{QStringLiteral("--wayland"), QStringLiteral("--no-x11"),
                          QStringLiteral("--wayland-display=") + socket};
    if (headless) {
        // The screen cast goes through a PipeWire of its own, in the runtime
        // folder, where mutter looks for it.
        pipewire.setProcessEnvironment(environment);
        pipewire.setStandardOutputFile(QProcess::nullDevice());
        pipewire.setStandardErrorFile(
            QDir(runtime.path()).filePath(QStringLiteral("pipewire.log")));
        dieWithTest(pipewire, SIGTERM, true);
        pipewire.start(QStringLiteral("pipewire"), {});
        const QString pipewireSocket = QDir(runtime.path()).filePath(QStringLiteral("pipewire-0"));
        if (!pipewire.waitForStarted(5000) ||
            !harness::within(30000,
                             [&] {
                                 return QFile::exists(pipewireSocket) ||
                                        pipewire.state() == QProcess::NotRunning;
                             }) ||
            pipewire.state() == QProcess::NotRunning) {
            failure = QStringLiteral("pipewire did not come up (pipewire-bin)");
            return false;
        }
        arguments << QStringLiteral("--headless") << QStringLiteral("--virtual-monitor") << size;
    } else {
        environment.insert(QStringLiteral("DISPLAY"), display->name());
        environment.insert(QStringLiteral("MUTTER_DEBUG_DUMMY_MODE_SPECS"), size);
        arguments << QStringLiteral("--nested");
    }
    // The harness taps its keys, a press and a release, each a call of its
    // own: on a loaded machine the release can reach the program later than
    // the repeat delay, and the key is pressed twice. So mutter repeats no
    // key: its GSettings come from a file of the harness's, in its home.
    const QString settings =
        QDir(runtime.path()).filePath(QStringLiteral(".config/glib-2.0/settings"));
    QFile keyfile(QDir(settings).filePath(QStringLiteral("keyfile")));
    if (!QDir().mkpath(settings) || !keyfile.open(QIODevice::WriteOnly) ||
        keyfile.write("[org/gnome/desktop/peripherals/keyboard]\n"
                      "repeat=false\n"
                      "repeat-interval=0\n") < 0) {
        failure = QStringLiteral("cannot write mutter's settings");
        return false;
    }
    keyfile.close();
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    mutter.setProcessEnvironment(environment);
    mutter.setStandardOutputFile(QProcess::nullDevice());
    mutter.setStandardErrorFile(QDir(runtime.path()).filePath(QStringLiteral("mutter.log")));
    // SIGTERM, so that a mutter outliving us still removes its socket.
    dieWithTest(mutter, SIGTERM, true);
    mutter.start(QStringLiteral("mutter"), arguments);
    if (!mutter.waitForStarted(5000)) {
        failure = QStringLiteral("mutter did not start (scripts/install-deps test)");
        return false;
    }
    const QString lock = QDir(runtime.path()).filePath(socket + QStringLiteral(".lock"));
    if (headless) {
        // Its remote desktop once its socket is there: the first try may
        // come before mutter has its D-Bus services.
        QString castFailure;
        const bool cast = harness::within(60000, [&] {
            if (mutter.state() == QProcess::NotRunning || !QFile::exists(lock)) {
                return mutter.state() == QProcess::NotRunning;
            }
            remote.emplace(busAddress, QDir(runtime.path()).filePath(QStringLiteral("pipewire-0")));
            castFailure = remote->error();
            if (!castFailure.isEmpty()) {
                remote.reset();
            }
            return castFailure.isEmpty();
        });
        if (!cast || !remote) {
            failure = QStringLiteral("no remote desktop on mutter: ") + castFailure;
            return false;
        }
    }
    // Up: its socket is there and its empty desktop shows, drawn alike twice.
    QImage previous;
    const bool up = harness::within(30000, [&] {
        if (mutter.state() == QProcess::NotRunning || !QFile::exists(lock) || !parkPointer()) {
            return mutter.state() == QProcess::NotRunning;
        }
        const QImage now = grabScreen();
        const bool drawn = !now.isNull() && (headless || now.pixel(screen.center()) != 0xff000000);
        const bool same = drawn && now == previous;
        previous = now;
        return same;
    });
    if (!up || mutter.state() == QProcess::NotRunning) {
        failure = QStringLiteral("mutter did not come up");
        return false;
    }
    desktop = previous;
    return true;
}

QProcessEnvironment Mutter::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME",
                             "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "SWAYSOCK"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("HOME"), runtime.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    // The client's side of the protocol, on its stderr: for views().
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    // The look is Qt's own, as under sway: no desktop's platform theme.
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    return environment;
}

QString Mutter::program() const
{
    return QuizProcess::builtProgram();
}

bool Mutter::parkPointer() const
{
    return headless ? remote->move(parking) : input->move(parking);
}

void Mutter::follow(qint64 pid, const QString& log)
{
    client = pid;
    protocol.emplace(log);
}

std::vector<Compositor::View> Mutter::views() const
{
    if (!protocol) {
        return {};
    }
    protocol->update();
    const std::vector<harness::ClientProtocol::Toplevel>& toplevels = protocol->toplevels();
    const bool mainAlive = !toplevels.empty() && toplevels.front().serial == 1;
    if (!mainAlive) {
        return {};
    }
    // The main window alone: its frame is what differs from the empty
    // desktop, once it has the size that the program draws it at and two
    // looks agree (mutter grows a new window into its place, and shrinks a
    // closed box away).
    if (toplevels.size() == 1) {
        const QImage picture = grabScreen();
        const QRect seen = picture.isNull() ? QRect() : changed(picture, desktop);
        if (!seen.isEmpty() && seen == lastSeen && seen.size() == toplevels.front().size) {
            mainFrame = seen;
        }
        lastSeen = seen;
    } else {
        lastSeen = {};
    }
    std::vector<View> list;
    for (const harness::ClientProtocol::Toplevel& toplevel : toplevels) {
        View v;
        v.id = toplevel.serial;
        v.pid = client;
        v.appId = toplevel.appId;
        v.title = toplevel.title;
        v.shell = QStringLiteral("xdg_shell"); // an xdg_toplevel: no Xwayland
        v.focused = toplevel.surface == protocol->keyboardFocus();
        list.push_back(v);
    }
    // Not there until it has been seen in its place.
    if (mainFrame.isEmpty()) {
        list.erase(list.begin());
        return list;
    }
    list.front().frame = mainFrame;
    list.front().client = mainFrame - decorationAround(mainFrame.size());
    return list;
}

QImage Mutter::grab(const QRect& rect) const
{
    if (headless) {
        const QImage picture = remote->screen();
        return picture.isNull() ? QImage() : picture.copy(rect & screen);
    }
    return x->grab(rect & screen);
}

QImage Mutter::grabScreen() const
{
    return grab(screen);
}

// Refused where mutter has told the program to repeat keys: a tap could
// come as two.
bool Mutter::tapsAreTaps() const
{
    if (protocol) {
        protocol->update();
        if (protocol->repeatsKeys()) {
            qWarning("mutter has told the program to repeat a key held down");
            return false;
        }
    }
    return true;
}

bool Mutter::keys(const QStringList& names) const
{
    if (!tapsAreTaps()) {
        return false;
    }
    if (headless) {
        return remote->keys(names);
    }
    for (const QString& name : names) {
        if (!input->key(name)) {
            return false;
        }
    }
    return true;
}

bool Mutter::type(const QString& text) const
{
    return tapsAreTaps() && (headless ? remote->type(text) : input->type(text));
}

// Pressed once the program has heard the pointer come over its window (from
// the corner, where it waits): a press that follows the move at once, while
// mutter is still busy with a box it has just mapped, has been seen to reach
// no window at all.
bool Mutter::click(QPoint point) const
{
    if (!protocol) {
        return false;
    }
    protocol->update();
    const int before = protocol->pointerEntries();
    const auto arrived = [&] {
        protocol->update();
        return protocol->pointerEntries() > before;
    };
    const bool moved = headless ? remote->move(point) : input->move(point);
    return moved && harness::within(harness::answerMs, arrived) &&
           (headless ? remote->clickHere() : input->clickHere()) && parkPointer();
}

bool Mutter::close(qint64 id) const
{
    const auto v = view(id);
    if (!v) {
        return false;
    }
    if (v->focused) {
        return keys({QStringLiteral("alt+F4")});
    }
    // The close button, the title bar's rightmost, above the inside and
    // between the borders; its middle.
    const QRect bar(v->client.left(), v->frame.top(), v->client.width(),
                    v->client.top() - v->frame.top());
    const std::vector<std::pair<int, int>> buttons = harness::titleBarButtons(grab(bar));
    if (buttons.empty()) {
        return false;
    }
    const auto [left, right] = buttons.front();
    return click(bar.topLeft() + QPoint((left + right) / 2, bar.height() / 2));
}

void Mutter::quit()
{
    endProcess(mutter);
}
