// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// What the Wayland tests under mutter learn of the program's windows from its
// own protocol log (tests/harness/ClientProtocol.h): which top-level windows
// live, their titles, app ids and sizes, which has the keyboard, when the
// pointer comes over them, and whether keys repeat, from
// logs as libwayland writes them, mixed with the program's own lines and
// read while they are still being written.
#include "ClientProtocol.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace
{

// The main window as Qt 6.4 makes it, and the keyboard given to it.
const QByteArray mainWindow =
    "[3582555.840]  -> xdg_wm_base@15.get_xdg_surface(new id xdg_surface@26, wl_surface@23)\n"
    "[3582555.852]  -> xdg_surface@26.get_toplevel(new id xdg_toplevel@27)\n"
    "[3582555.870]  -> xdg_toplevel@27.set_title(\"Quibblemoor\")\n"
    "[3582555.876]  -> xdg_toplevel@27.set_app_id(\"invalid.quibblemoor.quibblemoor\")\n"
    "[3582848.078] xdg_toplevel@27.configure(0, 0, array[0])\n"
    "[3582902.372]  -> xdg_surface@26.set_window_geometry(0, 0, 485, 390)\n"
    "[3582921.175] wl_keyboard@9.enter(1, wl_surface@23, array[0])\n";
// The pointer over the main window's title bar, and off it again.
const QByteArray pointerIn =
    "[3633659.731] wl_pointer@3.enter(9, wl_surface@23, 467.00000000, 15.00000000)\n"
    "[3634891.722] wl_pointer@3.frame()\n";
const QByteArray pointerOut = "[3634892.011] wl_pointer@3.leave(14, wl_surface@23)\n"
                              "[3634892.023] wl_pointer@3.frame()\n";
// A box over it, which takes the keyboard.
const QByteArray box =
    "[3583586.150]  -> xdg_wm_base@15.get_xdg_surface(new id xdg_surface@40, wl_surface@37)\n"
    "[3583586.160]  -> xdg_surface@40.get_toplevel(new id xdg_toplevel@41)\n"
    "[3583586.167]  -> xdg_toplevel@41.set_parent(xdg_toplevel@27)\n"
    "[3583586.186]  -> xdg_toplevel@41.set_title(\"计算机判卷结果\")\n"
    "[3583626.027] wl_keyboard@9.leave(7, wl_surface@23)\n"
    "[3583626.059] wl_keyboard@9.enter(8, wl_surface@37, array[0])\n";
// The box answered: gone, and the keyboard back on the main window.
const QByteArray boxGone = "[3583659.449]  -> xdg_toplevel@41.destroy()\n"
                           "[3583659.502]  -> xdg_surface@40.destroy()\n"
                           "[3583665.643] wl_keyboard@9.leave(14, nil)\n"
                           "[3583665.656] wl_keyboard@9.enter(15, wl_surface@23, array[0])\n";
// Another box on the ids that the first one freed.
const QByteArray farewell =
    "[3590000.100]  -> xdg_wm_base@15.get_xdg_surface(new id xdg_surface@40, wl_surface@37)\n"
    "[3590000.110]  -> xdg_surface@40.get_toplevel(new id xdg_toplevel@41)\n"
    "[3590000.120]  -> xdg_toplevel@41.set_title(\"再见啦\")\n"
    "[3590000.200] wl_keyboard@9.leave(20, wl_surface@23)\n"
    "[3590000.210] wl_keyboard@9.enter(21, wl_surface@37, array[0])\n";
// What the program and libwayland write besides.
const QByteArray ownLines = "qt.qpa.wayland: Wayland does not support QWindow::requestActivate()\n"
                            "[3688722.204] discarded [unknown]@39.[event 0](0 fd, 24 byte)\n";

// A log as libwayland 1.23 (Debian 13) writes it: the event queue's name
// after the time, and "xdg_toplevel#27" for "xdg_toplevel@27".
QByteArray withQueues(const QByteArray& log)
{
    QByteArray newer = log;
    return newer.replace("] ", "] {Default Queue} ").replace('@', '#');
}

// The same as libwayland 1.24 (Debian testing) writes it: the time of day
// ("[18:41:50.573230]") in place of milliseconds.
QByteArray withClock(const QByteArray& log)
{
    static const QRegularExpression milliseconds(QStringLiteral(R"(^\[\d+\.(\d+)\])"),
                                                 QRegularExpression::MultilineOption);
    QString newer = QString::fromUtf8(withQueues(log));
    newer.replace(milliseconds, QStringLiteral("[18:41:55.\\1]"));
    return newer.toUtf8();
}

// What the harness learns from a log written whole and read once; nothing
// where the log could not be written.
std::optional<harness::ClientProtocol> readWhole(const QByteArray& log)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("program.log")));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(log) != log.size()) {
        return std::nullopt;
    }
    file.close();
    harness::ClientProtocol protocol(file.fileName());
    protocol.update();
    return protocol;
}

} // namespace

class TestClientProtocol : public QObject
{
    Q_OBJECT

private slots:
    void windowsAndFocus_data();
    void windowsAndFocus();
    void pointer_data();
    void pointer();
    void keyRepeat_data();
    void keyRepeat();
    void programOutput_data();
    void programOutput();
};

void TestClientProtocol::windowsAndFocus_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("titles"); // the living windows', oldest first
    QTest::addColumn<QList<qint64>>("serials");
    QTest::addColumn<QString>("focused"); // the title of the one with the keyboard

    QTest::newRow("nothing yet") << QByteArray() << QStringList() << QList<qint64>() << QString();
    QTest::newRow("the main window") << mainWindow << QStringList{"Quibblemoor"} << QList<qint64>{1}
                                     << QStringLiteral("Quibblemoor");
    QTest::newRow("a box over it")
        << mainWindow + box << QStringList{"Quibblemoor", "计算机判卷结果"} << QList<qint64>{1, 2}
        << QStringLiteral("计算机判卷结果");
    QTest::newRow("the box gone") << mainWindow + box + boxGone << QStringList{"Quibblemoor"}
                                  << QList<qint64>{1} << QStringLiteral("Quibblemoor");
    QTest::newRow("a new box on the freed ids")
        << mainWindow + box + boxGone + farewell << QStringList{"Quibblemoor", "再见啦"}
        << QList<qint64>{1, 3} << QStringLiteral("再见啦");
    QTest::newRow("the program's own lines between")
        << ownLines + mainWindow + ownLines + box + ownLines
        << QStringList{"Quibblemoor", "计算机判卷结果"} << QList<qint64>{1, 2}
        << QStringLiteral("计算机判卷结果");
    QTest::newRow("libwayland 1.23: a box over it")
        << withQueues(mainWindow + box) << QStringList{"Quibblemoor", "计算机判卷结果"}
        << QList<qint64>{1, 2} << QStringLiteral("计算机判卷结果");
    QTest::newRow("libwayland 1.23: the box gone")
        << withQueues(mainWindow + box + boxGone) << QStringList{"Quibblemoor"} << QList<qint64>{1}
        << QStringLiteral("Quibblemoor");
    QTest::newRow("libwayland 1.24: a box over it")
        << withClock(mainWindow + box) << QStringList{"Quibblemoor", "计算机判卷结果"}
        << QList<qint64>{1, 2} << QStringLiteral("计算机判卷结果");
    QTest::newRow("libwayland 1.24: the box gone")
        << withClock(mainWindow + box + boxGone) << QStringList{"Quibblemoor"} << QList<qint64>{1}
        << QStringLiteral("Quibblemoor");
    QTest::newRow("the keyboard gone")
        << mainWindow + "[3582999.000] wl_keyboard@9.leave(2, wl_surface@23)\n"
        << QStringList{"Quibblemoor"} << QList<qint64>{1} << QString();
}

// The log is read twice, once half written (the half line in the middle
// counts only when it is whole), and once whole.
void TestClientProtocol::windowsAndFocus()
{
    QFETCH(QByteArray, log);
    QFETCH(QStringList, titles);
    QFETCH(QList<qint64>, serials);
    QFETCH(QString, focused);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("program.log")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    harness::ClientProtocol protocol(file.fileName());
    protocol.update();
    QVERIFY(file.write(log.first(log.size() / 2)) == log.size() / 2);
    protocol.update();
    QVERIFY(file.write(log.sliced(log.size() / 2)) == log.size() - log.size() / 2);
    protocol.update();

    QStringList seenTitles;
    QList<qint64> seenSerials;
    QString seenFocus;
    for (const harness::ClientProtocol::Toplevel& t : protocol.toplevels()) {
        seenTitles << t.title;
        seenSerials << t.serial;
        if (t.surface == protocol.keyboardFocus()) {
            seenFocus = t.title;
        }
    }
    QCOMPARE(seenTitles, titles);
    QCOMPARE(seenSerials, serials);
    QCOMPARE(seenFocus, focused);
    if (!titles.isEmpty()) {
        const harness::ClientProtocol::Toplevel& main = protocol.toplevels().front();
        QCOMPARE(main.appId, QStringLiteral("invalid.quibblemoor.quibblemoor"));
        QCOMPARE(main.size, QSize(485, 390));
    }
}

// Each time the pointer comes over one of the program's windows, also one
// that has not the keyboard.
void TestClientProtocol::pointer_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("entries");

    QTest::newRow("not yet") << mainWindow + box << 0;
    QTest::newRow("over the window, the box with the keyboard")
        << mainWindow + box + pointerIn << 1;
    QTest::newRow("libwayland 1.23: over the window")
        << withQueues(mainWindow + box + pointerIn) << 1;
    QTest::newRow("off it") << mainWindow + box + pointerIn + pointerOut << 1;
    QTest::newRow("over it again") << mainWindow + box + pointerIn + pointerOut + pointerIn << 2;
}

void TestClientProtocol::pointer()
{
    QFETCH(QByteArray, log);
    QFETCH(int, entries);

    const std::optional<harness::ClientProtocol> protocol = readWhole(log);
    QVERIFY(protocol);
    QCOMPARE(protocol->pointerEntries(), entries);
}

// Whether the compositor has told the program to repeat a key held down:
// the harness taps its keys, and a repeat would press one twice.
void TestClientProtocol::keyRepeat_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("repeats");

    const QByteArray repeat = "[3582920.100] wl_keyboard@9.repeat_info(33, 500)\n";
    const QByteArray none = "[3582920.100] wl_keyboard@9.repeat_info(0, 0)\n";
    QTest::newRow("not told") << mainWindow << false;
    QTest::newRow("a rate") << repeat + mainWindow << true;
    QTest::newRow("a rate of 0") << none + mainWindow << false;
    QTest::newRow("a rate, then none") << repeat + mainWindow + none << false;
    QTest::newRow("libwayland 1.24: a rate") << withClock(repeat + mainWindow) << true;
    QTest::newRow("libwayland 1.24: none") << withClock(none + mainWindow) << false;
}

void TestClientProtocol::keyRepeat()
{
    QFETCH(QByteArray, log);
    QFETCH(bool, repeats);

    const std::optional<harness::ClientProtocol> protocol = readWhole(log);
    QVERIFY(protocol);
    QCOMPARE(protocol->repeatsKeys(), repeats);
}

void TestClientProtocol::programOutput_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("kept");

    QTest::newRow("protocol only") << mainWindow + box << QByteArray();
    QTest::newRow("the program's words kept")
        << mainWindow + ownLines + boxGone
        << QByteArray("qt.qpa.wayland: Wayland does not support QWindow::requestActivate()\n");
    QTest::newRow("libwayland 1.23") << withQueues(mainWindow + ownLines + boxGone)
                                     << QByteArray("qt.qpa.wayland: Wayland does not support "
                                                   "QWindow::requestActivate()\n");
    QTest::newRow("libwayland 1.24") << withClock(mainWindow + ownLines + boxGone)
                                     << QByteArray("qt.qpa.wayland: Wayland does not support "
                                                   "QWindow::requestActivate()\n");
    QTest::newRow("a lost connection")
        << mainWindow + "The Wayland connection broke. Did the Wayland compositor die?\n"
        << QByteArray("The Wayland connection broke. Did the Wayland compositor die?\n");
}

// What the tests judge of the program's output leaves libwayland's out.
void TestClientProtocol::programOutput()
{
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, kept);
    QCOMPARE(harness::ClientProtocol::withoutProtocol(output), kept);
}

QTEST_GUILESS_MAIN(TestClientProtocol)
#include "test_client_protocol.moc"
