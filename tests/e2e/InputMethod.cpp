// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "InputMethod.h"

#include "DieWithTest.h"
#include "Wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace
{

// The name fcitx5 takes on the private session bus; the constructor waits for it to be registered,
// and every call() is addressed to it.
const QString service = QStringLiteral("org.fcitx.Fcitx5");
// The connection opened under this name in the constructor stays registered after its local handle
// goes away, so call() finds it by name later; only the destructor closes it.
const QString connectionName = QStringLiteral("input-method-controller");

// Parent folders are created first; the result is false when the file cannot be opened or written.
bool writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// Blocks for up to five seconds on the controller object; a time-out or an ended fcitx5 yields an
// error reply, which the callers' QDBusReply reports as invalid.
QDBusMessage call(const QString& method)
{
    const QDBusMessage message =
        QDBusMessage::createMethodCall(service, QStringLiteral("/controller"),
                                       QStringLiteral("org.fcitx.Fcitx.Controller1"), method);
    return QDBusConnection(connectionName).call(message, QDBus::Block, 5000);
}

} // namespace

// Returns a comma-separated list of what the tests need but the system lacks, empty when nothing
// is missing: the fcitx5 program, its pinyin description in any data folder, and its input-context
// plugin in Qt's own plugin folder; with only the plugin absent the result is "its Qt 6 module
// (fcitx5-frontend-qt6)".
QString InputMethod::missing()
{
    QStringList lacking;
    if (QStandardPaths::findExecutable(QStringLiteral("fcitx5")).isEmpty()) {
        lacking << QStringLiteral("fcitx5");
    }
    if (QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("fcitx5/inputmethod/pinyin.conf"))
            .isEmpty()) {
        lacking << QStringLiteral("its pinyin (fcitx5-chinese-addons)");
    }
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platforminputcontexts/"
                                          "libfcitx5platforminputcontextplugin.so");
    if (!QFileInfo::exists(plugin)) {
        lacking << QStringLiteral("its Qt 6 module (fcitx5-frontend-qt6)");
    }
    return lacking.join(QStringLiteral(", "));
}

InputMethod::InputMethod(const QString& display)
{
    // A reason is set before the first step so that any early return leaves one behind; it is
    // cleared only once fcitx5 answers.
    failure = QStringLiteral("no private home");
    if (!home.isValid()) {
        return;
    }
    const QString configDir = home.filePath(QStringLiteral("config"));
    // One group: the keyboard, and pinyin, the input method that switching
    // on (Ctrl+Space, or activate()) brings.
    if (!writeFile(configDir + QStringLiteral("/fcitx5/profile"),
                   QStringLiteral("[Groups/0]\n"
                                  "Name=Default\n"
                                  "Default Layout=us\n"
                                  "DefaultIM=pinyin\n"
                                  "\n"
                                  "[Groups/0/Items/0]\n"
                                  "Name=keyboard-us\n"
                                  "Layout=\n"
                                  "\n"
                                  "[Groups/0/Items/1]\n"
                                  "Name=pinyin\n"
                                  "Layout=\n"
                                  "\n"
                                  "[GroupOrder]\n"
                                  "0=Default\n"))) {
        failure = QStringLiteral("could not write the configuration");
        return;
    }

    // A session bus as the desktop's own: fcitx5 is started on it here.
    bus.emplace(home.path());
    address = bus->address();
    if (address.isEmpty()) {
        failure = QStringLiteral("no session bus (dbus-daemon)");
        return;
    }

    // fcitx5 gets the X display, loses any Wayland one, and sees the private bus and the temporary
    // home as its home, configuration, data, cache and runtime folders, so it reads the profile
    // written above and nothing of the user's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // Killed by the kernel if the test process ends first.
    dieWithTest(fcitx);
    fcitx.setProcessEnvironment(environment);
    fcitx.setStandardOutputFile(QProcess::nullDevice());
    fcitx.setStandardErrorFile(QProcess::nullDevice());
    // Only what typing into an X program needs: no network, no tray, no
    // other front ends.
    fcitx.start(QStringLiteral("fcitx5"),
                {QStringLiteral("--disable=cloudpinyin,kimpanel,notificationitem,wayland,waylandim,"
                                "fcitx4frontend,ibusfrontend,xim,clipboard")});
    if (!fcitx.waitForStarted(5000)) {
        failure = QStringLiteral("fcitx5 did not start");
        return;
    }

    QDBusConnection connection = QDBusConnection::connectToBus(address, connectionName);
    bool gone = false;
    bool ready = false;
    // Loading its addons and the pinyin dictionaries takes seconds.
    harness::within(30000, [&] {
        gone = !connection.isConnected() || fcitx.state() != QProcess::Running;
        ready = !gone && connection.interface()->isServiceRegistered(service);
        return ready || gone;
    });
    if (!ready) {
        failure = gone ? QStringLiteral("fcitx5 ended") : QStringLiteral("fcitx5 did not answer");
        return;
    }
    // From here on failure is empty, the sign that the method is usable.
    failure.clear();

    // The programs started from now on type through it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    qputenv("QT_IM_MODULE", "fcitx");
}

InputMethod::~InputMethod()
{
    // Torn down in the reverse order of setup: the controlling connection, then fcitx5, then the
    // bus it ran on.
    QDBusConnection::disconnectFromBus(connectionName);
    endProcess(fcitx);
    bus.reset();
}

// 0: no input context has the focus; 1: the focused one is off; 2: on.
int InputMethod::state() const
{
    // A failed call gives -1, which neither focusedActive() nor focusedInactive() counts as a
    // match.
    const QDBusReply<int> reply = call(QStringLiteral("State"));
    return reply.isValid() ? reply.value() : -1;
}

bool InputMethod::focusedActive() const
{
    return state() == 2;
}

bool InputMethod::focusedInactive() const
{
    return state() == 1;
}

QString InputMethod::current() const
{
    // Empty when the call fails.
    const QDBusReply<QString> reply = call(QStringLiteral("CurrentInputMethod"));
    return reply.isValid() ? reply.value() : QString();
}

void InputMethod::activate() const
{
    // The reply is dropped; state() or current() afterwards shows whether switching on took
    // effect.
    call(QStringLiteral("Activate"));
}
