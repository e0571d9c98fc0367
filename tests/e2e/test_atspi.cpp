// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The built program as a screen reader meets it: on a private X server, with
// its accessibility on, read and driven only through AT-SPI, the desktop's
// accessibility bus that Orca and every other assistive tool use. No X
// input: what a blind user's tools cannot reach fails here. The only pixels
// looked at are the star ring's, as the program's clock.
#include "AccessibilityBus.h"
#include "Pixels.h"
#include "QtText.h"
#include "Session.h"
#include "StopCode.h"
#include "Texts.h"
#include "Wait.h"

#include <QRegularExpression>
#include <QTest>

#include <atspi/atspi.h>

#include <memory>

namespace
{

using harness::answerMs;
using harness::within;

// The count's name is its number; before the first tick, when it shows
// nothing, Qt names it after its label.
bool isNumber(const QString& name)
{
    bool number = false;
    name.toInt(&number);
    return number;
}

QString taken(gchar* text)
{
    const QString copy = QString::fromUtf8(text);
    g_free(text);
    return copy;
}

QString roleName(AtspiRole role)
{
    switch (role) {
    case ATSPI_ROLE_FRAME:
        return QStringLiteral("frame");
    case ATSPI_ROLE_LABEL:
        return QStringLiteral("label");
    case ATSPI_ROLE_TEXT:
        return QStringLiteral("text");
    case ATSPI_ROLE_PANEL:
        return QStringLiteral("panel");
    case ATSPI_ROLE_PUSH_BUTTON:
        return QStringLiteral("push button");
    case ATSPI_ROLE_RADIO_BUTTON:
        return QStringLiteral("radio button");
    case ATSPI_ROLE_ALERT:
        return QStringLiteral("alert");
    default:
        return QStringLiteral("role %1").arg(int(role));
    }
}

// An object of the tree as a screen reader holds it: every question goes to
// the program over the bus (nothing is cached, see initTestCase), and an
// object whose program has gone answers with nothing.
class Accessible
{
public:
    Accessible() = default;
    explicit Accessible(AtspiAccessible* owned) : object(owned, g_object_unref) {}

    explicit operator bool() const { return bool(object); }
    AtspiAccessible* get() const { return object.get(); }

    QString name() const
    {
        return object ? taken(atspi_accessible_get_name(object.get(), nullptr)) : QString();
    }

    // By its number: the names AT-SPI gives the roles change between its
    // versions ("push button", then "button").
    AtspiRole role() const
    {
        return object ? atspi_accessible_get_role(object.get(), nullptr) : ATSPI_ROLE_INVALID;
    }

    // "role: name", the role named as this test names it.
    QString said() const { return roleName(role()) + QStringLiteral(": ") + name(); }

    // The alert's own text, which a screen reader reads with its title.
    QString ownText() const
    {
        AtspiText* text = object ? atspi_accessible_get_text_iface(object.get()) : nullptr;
        if (!text) {
            return {};
        }
        const QString own = taken(atspi_text_get_text(text, 0, -1, nullptr));
        g_object_unref(text);
        return own;
    }

    QList<Accessible> children() const
    {
        QList<Accessible> found;
        const int count = object ? atspi_accessible_get_child_count(object.get(), nullptr) : 0;
        for (int index = 0; index < count; ++index) {
            found << Accessible(atspi_accessible_get_child_at_index(object.get(), index, nullptr));
        }
        return found;
    }

    // The first object below this one, depth first, with the role and name.
    Accessible find(AtspiRole role, const QString& name) const
    {
        for (const Accessible& child : children()) {
            if (child.role() == role && child.name() == name) {
                return child;
            }
            if (Accessible below = child.find(role, name)) {
                return below;
            }
        }
        return {};
    }

    bool has(AtspiStateType state) const
    {
        if (!object) {
            return false;
        }
        AtspiStateSet* states = atspi_accessible_get_state_set(object.get());
        const bool found = atspi_state_set_contains(states, state);
        g_object_unref(states);
        return found;
    }

    QList<Accessible> related(AtspiRelationType type) const
    {
        QList<Accessible> targets;
        GArray* relations =
            object ? atspi_accessible_get_relation_set(object.get(), nullptr) : nullptr;
        for (guint k = 0; relations && k < relations->len; ++k) {
            AtspiRelation* relation = g_array_index(relations, AtspiRelation*, k);
            if (atspi_relation_get_relation_type(relation) == type) {
                for (int t = 0; t < atspi_relation_get_n_targets(relation); ++t) {
                    targets << Accessible(atspi_relation_get_target(relation, t));
                }
            }
            g_object_unref(relation);
        }
        if (relations) {
            g_array_free(relations, true);
        }
        return targets;
    }

    // Does the action of that name, as a screen reader's command does.
    bool act(const QString& action) const
    {
        AtspiAction* actions = object ? atspi_accessible_get_action_iface(object.get()) : nullptr;
        if (!actions) {
            return false;
        }
        bool done = false;
        const int count = atspi_action_get_n_actions(actions, nullptr);
        for (int index = 0; index < count && !done; ++index) {
            if (taken(atspi_action_get_action_name(actions, index, nullptr)) == action) {
                done = atspi_action_do_action(actions, index, nullptr);
            }
        }
        g_object_unref(actions);
        return done;
    }

    QString text() const
    {
        AtspiText* text = object ? atspi_accessible_get_text_iface(object.get()) : nullptr;
        if (!text) {
            return {};
        }
        const QString content = taken(atspi_text_get_text(text, 0, -1, nullptr));
        g_object_unref(text);
        return content;
    }

    // Types the text in at the start, through the editable-text interface.
    bool type(const QString& typed) const
    {
        AtspiEditableText* editable =
            object ? atspi_accessible_get_editable_text_iface(object.get()) : nullptr;
        if (!editable) {
            return false;
        }
        const QByteArray utf8 = typed.toUtf8();
        const bool done = atspi_editable_text_insert_text(editable, 0, utf8.constData(),
                                                          int(typed.size()), nullptr);
        g_object_unref(editable);
        return done;
    }

private:
    std::shared_ptr<AtspiAccessible> object;
};

// The running quiz on the bus: its application and, on it, the main window.
struct OnTheBus {
    Accessible application;
    Accessible window;

    // Top-level windows beside the main one: the open boxes.
    QList<Accessible> alerts() const
    {
        QList<Accessible> found;
        for (const Accessible& window : application.children()) {
            if (window.role() == ATSPI_ROLE_ALERT) {
                found << window;
            }
        }
        return found;
    }

    Accessible alert(const QString& title) const
    {
        for (const Accessible& box : alerts()) {
            if (box.name() == title) {
                return box;
            }
        }
        return {};
    }
};

// The quiz's application once its window is up. A program that has ended
// has left the bus and answers no more, so only the running one is found.
OnTheBus findQuiz()
{
    Accessible desktop(atspi_get_desktop(0));
    for (const Accessible& application : desktop.children()) {
        if (application.name() != QStringLiteral("quibblemoor")) {
            continue;
        }
        for (const Accessible& window : application.children()) {
            if (window.name() == QStringLiteral("Quibblemoor")) {
                return {application, window};
            }
        }
    }
    return {};
}

} // namespace

class TestAtspi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void treeFollowsTheWindow();
    void pigToggledBringsItsBox();
    void typedCodeStopsTheCount();
    void exitPressedAndAnsweredEnds();

private:
    std::unique_ptr<AccessibilityBus> bus;
    std::unique_ptr<harness::Session> session;
    OnTheBus quiz;
};

void TestAtspi::initTestCase()
{
    bus = std::make_unique<AccessibilityBus>();
    QVERIFY2(bus->isReady(), "no session bus with the AT-SPI bus launcher");
    // Without it, Qt speaks AT-SPI only once a screen reader has said so on
    // the session bus.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QCOMPARE(atspi_init(), 0);
    // A call waits for the program to answer, which a loaded machine or a
    // sanitizer build may slow well past the default of 0.8 s.
    atspi_set_timeout(10000, 15000);
    // Every question goes to the program: a cached name or list of children
    // would show what was, not what is.
    Accessible desktop(atspi_get_desktop(0));
    atspi_accessible_set_cache_mask(desktop.get(), ATSPI_CACHE_NONE);
}

void TestAtspi::init()
{
    session = std::make_unique<harness::Session>(VirtualDisplay::Options{}, QuizProcess::Options{},
                                                 20000);
    QVERIFY2(session->error().isEmpty(), qPrintable(session->error()));
    QVERIFY(within(20000, [this] {
        quiz = findQuiz();
        return quiz.window && session->program().isRunning();
    }));
}

void TestAtspi::cleanup()
{
    quiz = {};
    session.reset();
}

void TestAtspi::cleanupTestCase()
{
    atspi_exit();
    bus.reset();
}

// The window is a frame, read as it stands: the left column from the top,
// then the right one; each label names the control after it; no star.
void TestAtspi::treeFollowsTheWindow()
{
    QCOMPARE(quiz.window.role(), ATSPI_ROLE_FRAME);
    const QList<Accessible> children = quiz.window.children();
    const auto sayAll = [&children] {
        QStringList said;
        for (const Accessible& child : children) {
            said << child.said();
        }
        return said;
    };
    // These and nothing else: no star.
    QVERIFY2(children.size() == 8, qPrintable(sayAll().join(QStringLiteral(" | "))));
    const Accessible count = children.at(3);
    QVERIFY(within(10000, [&] { return isNumber(count.name()); }));
    QStringList said = sayAll();
    // The count changes every second.
    said[3].replace(QRegularExpression(QStringLiteral("[0-9]+$")), QStringLiteral("(the count)"));
    QCOMPARE(said, QStringList({"label: ☆问题：→", "text: ☆问题：→", "label: 开始计时：",
                                "label: (the count)", "panel: ☆请在20秒内做出选择：", "text: 指令",
                                "push button: Talvoren指令", "push button: 退出"}));

    QStringList animals;
    for (const Accessible& animal : children.at(4).children()) {
        animals << animal.said();
    }
    QCOMPARE(animals, QStringList({"radio button: 猪", "radio button: 驴"}));

    const QList<Accessible> questionLabel = children.at(1).related(ATSPI_RELATION_LABELLED_BY);
    QCOMPARE(questionLabel.size(), 1);
    QCOMPARE(questionLabel.first().said(), "label: ☆问题：→");
    const QList<Accessible> countLabel = count.related(ATSPI_RELATION_LABELLED_BY);
    QCOMPARE(countLabel.size(), 1);
    QCOMPARE(countLabel.first().said(), "label: 开始计时：");
}

// Toggling 猪 does what a click does: the box, an alert with its text (its
// own, and in a label); and
// pressing its 确定 closes it, the pig picked.
void TestAtspi::pigToggledBringsItsBox()
{
    const Accessible pig = quiz.window.find(ATSPI_ROLE_RADIO_BUTTON, QStringLiteral("猪"));
    QVERIFY(pig.act(QStringLiteral("Toggle")));
    Accessible box;
    QVERIFY(within(10000, [&] { return bool(box = quiz.alert(qtText(texts::markingTitle))); }));
    QVERIFY(box.find(ATSPI_ROLE_LABEL, qtText(texts::pigMessage)));
    QCOMPARE(box.ownText(), qtText(texts::pigMessage));
    QVERIFY(box.find(ATSPI_ROLE_PUSH_BUTTON, QStringLiteral("取消")));
    QVERIFY(box.find(ATSPI_ROLE_PUSH_BUTTON, QStringLiteral("确定")).act(QStringLiteral("Press")));
    QVERIFY(within(10000, [&] { return quiz.alerts().isEmpty(); }));
    QVERIFY(pig.has(ATSPI_STATE_CHECKED));
    QVERIFY(session->program().isRunning());
}

// The code typed into the small box, then Talvoren指令 pressed: the count
// stops, and no box comes.
void TestAtspi::typedCodeStopsTheCount()
{
    const Accessible count = quiz.window.find(ATSPI_ROLE_LABEL, QStringLiteral("开始计时："))
                                 .related(ATSPI_RELATION_LABEL_FOR)
                                 .value(0);
    QVERIFY(count);
    // The clock runs: the first tick comes a second after start.
    QVERIFY(within(10000, [&] { return isNumber(count.name()); }));

    const QString code = qtText(stopCode);
    const Accessible box = quiz.window.find(ATSPI_ROLE_TEXT, QStringLiteral("指令"));
    QVERIFY(box.type(code));
    QCOMPARE(box.text(), code);
    const Accessible command =
        quiz.window.find(ATSPI_ROLE_PUSH_BUTTON, QStringLiteral("Talvoren指令"));
    QVERIFY(command.act(QStringLiteral("Press")));
    // The button shows pressed until its click has run.
    QVERIFY(within(10000, [&] { return !command.has(ATSPI_STATE_PRESSED); }));

    // Only the program's own time can show that the clock no longer ticks:
    // the star ring, which the stop leaves running, moves on six times in two
    // seconds of it, which would have held two ticks.
    const QString stopped = count.name();
    QVERIFY2(harness::ringSteps(6, answerMs, [this] { return session->grabClient(); }),
             "the star ring stopped");
    QCOMPARE(count.name(), stopped);
    QVERIFY(quiz.alerts().isEmpty());
}

// 退出 pressed, its box answered through 确定's action: the program ends with 0.
void TestAtspi::exitPressedAndAnsweredEnds()
{
    QVERIFY(quiz.window.find(ATSPI_ROLE_PUSH_BUTTON, QStringLiteral("退出"))
                .act(QStringLiteral("Press")));
    Accessible box;
    QVERIFY(within(10000, [&] { return bool(box = quiz.alert(qtText(texts::farewellTitle))); }));
    QVERIFY(box.find(ATSPI_ROLE_LABEL, qtText(texts::exitText)));
    QCOMPARE(box.ownText(), qtText(texts::exitText));
    QVERIFY(box.find(ATSPI_ROLE_PUSH_BUTTON, QStringLiteral("确定")).act(QStringLiteral("Press")));
    QVERIFY(session->program().waitForEnd(10000));
    QCOMPARE(session->program().exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestAtspi)
#include "test_atspi.moc"
