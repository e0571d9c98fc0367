// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built program on a private X server of the harness: the main window
// and a message box each carry the star icon in _NET_WM_ICON, where a task
// bar and a window switcher read it. The built-in copy, as nothing is
// installed: the icon theme's folders are an empty one.
#include "QtText.h"
#include "Session.h"
#include "Texts.h"
#include "Wait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace
{

using harness::answerMs;

// An icon's images, each its width and height, then its ARGB pixels; 32-bit
// items, which Xlib hands out as longs.
bool hasStarRed(const std::vector<long>& icon)
{
    // The star is red: ff0000 in the middle of its body.
    return icon.size() > 2 && std::any_of(icon.begin() + 2, icon.end(), [](long pixel) {
               return (static_cast<unsigned long>(pixel) & 0xffffffffUL) == 0xffff0000UL;
           });
}

} // namespace

class TestIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindowCarriesTheStar();

private:
    QTemporaryDir scratch;
};

void TestIcon::initTestCase()
{
    QVERIFY(scratch.isValid());
    const QByteArray empty = QFile::encodeName(scratch.path());
    qputenv("XDG_DATA_DIRS", empty);
    qputenv("XDG_DATA_HOME", empty);
}

// The window takes its icon a moment after its first frame, so it is waited
// for. Talvoren指令 with the small box empty opens the box 再见啦.
void TestIcon::everyWindowCarriesTheStar()
{
    QuizProcess::Options options;
    options.log = scratch.filePath(QStringLiteral("program.log"));
    harness::Session run(VirtualDisplay::Options{}, options, answerMs);
    const auto said = [&options] {
        QFile log(options.log);
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    };
    QVERIFY2(run.error().isEmpty(), qPrintable(run.error() + QStringLiteral(": ") + said()));
    const auto icon = [&run](WindowId window) {
        std::vector<long> found;
        harness::within(answerMs,
                        [&] { return !(found = run.x().numbers(window, "_NET_WM_ICON")).empty(); });
        return found;
    };

    const std::vector<long> windowIcon = icon(run.mainWindow());
    QVERIFY2(!windowIcon.empty(), "the main window carries no icon");
    QVERIFY2(hasStarRed(windowIcon), "the main window's icon has no red of the star");

    QVERIFY(run.press("Command1"));
    const WindowId box = run.waitForBox(qtText(texts::farewellTitle), answerMs);
    QVERIFY2(box, "the box 再见啦 did not come up");
    const std::vector<long> boxIcon = icon(box);
    QVERIFY2(!boxIcon.empty(), "the box 再见啦 carries no icon");
    QVERIFY2(hasStarRed(boxIcon), "the icon of the box 再见啦 has no red of the star");
}

QTEST_GUILESS_MAIN(TestIcon)
#include "test_icon.moc"
