// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The small box Text2 as a Chinese user types into it: through fcitx5 and
// pinyin (tests/e2e/InputMethod.h), with real keys on a private X server.
// What is typed keeps the box's font however long it grows: the characters,
// and the pinyin being composed, are as tall after a dozen characters as
// after the first. Judged from the pixels of the box alone.
#include "Controls.h"
#include "InputMethod.h"
#include "QtText.h"
#include "Session.h"
#include "StopCode.h"
#include "VirtualDisplay.h"
#include "Wait.h"

#include <QDir>
#include <QTest>

#include <memory>

namespace
{

using harness::answerMs;
using harness::Session;
using harness::within;

// Enough characters to run well past the box's width, which holds six or
// seven at the desktop's size.
constexpr int longEntry = 14;

// A syllable whose every prefix is as tall as the whole ("h", "ha", "hao"),
// committed with Space as its first candidate (好).
const QString syllable = QStringLiteral("hao");

// Inside the box's frame.
QRect inside(const QImage& box)
{
    return box.rect().adjusted(2, 2, -2, -2);
}

bool dark(QRgb p)
{
    return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100;
}

bool light(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
}

// The style's highlight: blue, as the focus frame and the composed pinyin's
// background are drawn.
bool highlight(QRgb p)
{
    return qBlue(p) - qRed(p) > 60 && qRed(p) < 120;
}

// The frame shows the focus.
bool focused(const QImage& box)
{
    int blue = 0;
    for (int x = 3; x < box.width() - 3; ++x) {
        blue += highlight(box.pixel(x, 0)) ? 1 : 0;
    }
    return blue > (box.width() - 6) / 2;
}

// The rectangle that the pixels the test picks cover within an area; empty
// when none.
template <typename Pick> QRect extent(const QImage& image, const QRect& area, Pick pick)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (pick(image.pixel(x, y))) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

// The ink of the committed text (the box without the focus draws no cursor).
QRect ink(const QImage& box)
{
    return extent(box, inside(box), dark);
}

// The composed pinyin: light letters on the highlight. Only columns and rows
// that the highlight fills count, not the box's white beside or around it.
QRect preedit(const QImage& box)
{
    const QRect area = inside(box);
    QRect band;
    for (int x = area.left(); x <= area.right(); ++x) {
        int filled = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            filled += highlight(box.pixel(x, y)) ? 1 : 0;
        }
        if (filled >= 3) {
            band |= QRect(x, area.top(), 1, area.height());
        }
    }
    if (band.isEmpty()) {
        return {};
    }
    QRect rows;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        int filled = 0;
        for (int x = band.left(); x <= band.right(); ++x) {
            filled += highlight(box.pixel(x, y)) ? 1 : 0;
        }
        if (filled >= 2) {
            rows |= QRect(band.left(), y, band.width(), 1);
        }
    }
    return extent(box, rows, light);
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1 px high, %2 px wide at x %3")
        .arg(r.height())
        .arg(r.width())
        .arg(r.x());
}

} // namespace

class TestInputMethod : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void charactersKeepTheirSize();
    void pinyinKeepsItsSize();

private:
    // The program afresh, its clock stopped, Text2 empty with the focus,
    // pinyin on; empty when it is so, else what went wrong.
    QString start();
    // Tab from Text2 to Command1, once what was typed before has been
    // handled: the keys pass through the input method in order.
    bool leaveText2() const;
    // Round to Text2 again, with the input method on (pinyin) or off, the
    // cursor at the end.
    bool enterText2(bool on = true) const;
    QImage text2() const { return run->grabControl("Text2"); }

    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<InputMethod> inputMethod;
    std::unique_ptr<Session> run;
    QImage lastLook;
};

void TestInputMethod::initTestCase()
{
    const QString lacking = InputMethod::missing();
    if (!lacking.isEmpty()) {
        QSKIP(qPrintable(QStringLiteral("no Chinese input method to type with: this machine "
                                        "lacks %1 (scripts/install-deps test)")
                             .arg(lacking)));
    }
    display = std::make_unique<VirtualDisplay>();
    QVERIFY2(!display->name().isEmpty(), qPrintable(display->error()));
    inputMethod = std::make_unique<InputMethod>(display->name());
    QVERIFY2(inputMethod->error().isEmpty(), qPrintable(inputMethod->error()));
}

void TestInputMethod::cleanupTestCase()
{
    run.reset();
    inputMethod.reset();
    display.reset();
}

// A failed case leaves its last screen beside the test, and the box as the
// test last judged it.
void TestInputMethod::cleanup()
{
    if (QTest::currentTestFailed() && run) {
        const QString name = QString::fromLatin1(QTest::currentTestFunction());
        run->x().grabScreen().save(QDir::current().filePath(name + QStringLiteral(".png")));
        lastLook.save(QDir::current().filePath(name + QStringLiteral("-Text2.png")));
        qWarning() << "screen and box saved beside the test as" << name;
    }
    run.reset();
    lastLook = QImage();
}

QString TestInputMethod::start()
{
    run = std::make_unique<Session>(display->name(), QuizProcess::Options{}, 30000);
    if (!run->error().isEmpty()) {
        return run->error();
    }
    // The referee's box would come 20 s after the start and take the focus:
    // the stop code, typed with the input method still off, stops the clock.
    // The keys reach the box by way of fcitx5, and a click can overtake
    // them; the Tab out of the box comes after them.
    if (!run->press("Text2") || !within(answerMs, [&] { return inputMethod->focusedInactive(); })) {
        return QStringLiteral("Text2 has no input context of fcitx5");
    }
    if (!run->input().type(qtText(stopCode)) || !leaveText2()) {
        return QStringLiteral("the stop code did not reach Text2");
    }
    if (!run->press("Command1") || !run->settle(answerMs) || !run->boxes().empty()) {
        return QStringLiteral("the stop code did not stop the clock");
    }
    if (!run->press("Text2") || !run->input().key(QStringLiteral("ctrl+a")) ||
        !run->input().key(QStringLiteral("BackSpace")) || !leaveText2()) {
        return QStringLiteral("could not empty Text2");
    }
    if (!(lastLook = text2()).isNull() && !ink(lastLook).isEmpty()) {
        return QStringLiteral("Text2 is not empty");
    }
    if (!enterText2(false)) {
        return QStringLiteral("Text2 did not get the focus back");
    }
    inputMethod->activate();
    if (!within(answerMs, [&] {
            return inputMethod->focusedActive() &&
                   inputMethod->current() == QStringLiteral("pinyin");
        })) {
        return QStringLiteral("pinyin did not come on; fcitx5 has %1").arg(inputMethod->current());
    }
    return {};
}

bool TestInputMethod::leaveText2() const
{
    return run->input().key(QStringLiteral("Tab")) &&
           within(answerMs, [&] { return !focused(text2()); });
}

bool TestInputMethod::enterText2(bool on) const
{
    for (int k = harness::tabsBetween("Command1", "Text2"); k > 0; --k) {
        if (!run->input().key(QStringLiteral("Tab"))) {
            return false;
        }
    }
    // The focus from Tab selects the whole text, which typing would replace:
    // End puts the cursor after it.
    return within(answerMs,
                  [&] {
                      return focused(text2()) &&
                             (on ? inputMethod->focusedActive() : inputMethod->focusedInactive());
                  }) &&
           run->input().key(QStringLiteral("End"));
}

// The first character, then a dozen more: the box scrolls, and every
// character stays as tall as the first (within a pixel of rounding).
void TestInputMethod::charactersKeepTheirSize()
{
    const QString error = start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(run->input().type(syllable + QLatin1Char(' ')));
    QVERIFY2(leaveText2(), "Tab did not leave Text2");
    const QRect first = ink(lastLook = text2());
    QVERIFY2(first.height() >= 6, qPrintable(QStringLiteral("one character: ") + describe(first)));

    QVERIFY2(enterText2(), "Text2 did not get the focus back");
    QVERIFY(run->input().type((syllable + QLatin1Char(' ')).repeated(longEntry - 1)));
    QVERIFY2(leaveText2(), "Tab did not leave Text2");
    const QRect all = ink(lastLook = text2());
    QVERIFY2(all.width() >= inside(lastLook).width() * 3 / 4,
             qPrintable(QStringLiteral("the box is not full: ") + describe(all)));
    QVERIFY2(qAbs(all.height() - first.height()) <= 1,
             qPrintable(QStringLiteral("one character: %1; %2 characters: %3")
                            .arg(describe(first))
                            .arg(longEntry)
                            .arg(describe(all))));
}

// The pinyin being composed, before it is committed, is drawn in the box's
// font too: as tall in a full box as in an empty one.
void TestInputMethod::pinyinKeepsItsSize()
{
    const QString error = start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString letter = syllable.left(1);
    QVERIFY(run->input().type(letter));
    QRect empty;
    QVERIFY2(within(answerMs, [&] { return !(empty = preedit(lastLook = text2())).isEmpty(); }),
             "no pinyin composed in the empty box");
    QVERIFY(run->input().key(QStringLiteral("Escape")));
    QVERIFY2(within(answerMs, [&] { return preedit(lastLook = text2()).isEmpty(); }),
             "Escape did not end the composing");

    QVERIFY(run->input().type((syllable + QLatin1Char(' ')).repeated(longEntry)));
    // Out and in again: what came before Tab has been committed.
    QVERIFY2(leaveText2(), "Tab did not leave Text2");
    QVERIFY2(enterText2(), "Text2 did not get the focus back");
    QVERIFY(run->input().type(letter));
    QRect full;
    QVERIFY2(within(answerMs, [&] { return !(full = preedit(lastLook = text2())).isEmpty(); }),
             "no pinyin composed in the full box");
    QVERIFY2(qAbs(full.height() - empty.height()) <= 1,
             qPrintable(QStringLiteral("\"%1\" composed in the empty box: %2; after %3 "
                                       "characters: %4")
                            .arg(letter)
                            .arg(describe(empty))
                            .arg(longEntry)
                            .arg(describe(full))));
}

QTEST_GUILESS_MAIN(TestInputMethod)
#include "test_input_method.moc"
