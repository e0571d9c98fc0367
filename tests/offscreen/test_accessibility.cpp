// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// What a screen reader and a keyboard-only user meet on the real window: the
// name of every control, the order it is read in, the labels, the actions,
// and every answer reached without a mouse.
#include "BoxAnswerer.h"
#include "Cases.h"
#include "Form1.h"
#include "QtText.h"
#include "Quibblemoor.h"
#include "Texts.h"

#include "Layout.h"
#include "QtToolkit.h"
#include <QAccessible>
#include <QAccessibleBridge>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <map>

namespace
{

QString accessibleName(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QAccessible::Role accessibleRole(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

// The program with its window active and the focus where it starts, in Text1.
struct ActiveProgram {
    Quibblemoor program;

    ActiveProgram() { program.window().activateWindow(); }

    bool ready()
    {
        return QTest::qWaitForWindowActive(&program.window()) &&
               QApplication::focusWidget() == program.window().control("Text1");
    }

    // The keys go where the keyboard sends them: to the widget with the focus.
    void press(const QList<int>& keys)
    {
        for (int key : keys) {
            // When a box closes, the window manager gives the window the
            // focus back; here no window manager runs.
            if (!QApplication::activeWindow()) {
                program.window().activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&program.window()));
            }
            QWidget* target = QApplication::focusWidget();
            QVERIFY2(target, "nothing has the keyboard focus");
            QTest::keyClick(target, Qt::Key(key));
        }
    }
};

// What the window tells a screen reader of its own accord, while the object
// lives: each announcement (Qt 6.8 on) or the name of each notification it
// shows (before), in order. Qt tells a
// screen reader nothing when none listens: here the platform is told that
// one does, and the test listens in its place.
class News
{
public:
    News() : before(QAccessible::installUpdateHandler(record))
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        heard = &names;
    }
    ~News()
    {
        heard = nullptr;
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(before);
    }
    News(const News&) = delete;
    News& operator=(const News&) = delete;

    QStringList names;

private:
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* accessible = event->accessibleInterface();
        if (heard && event->type() == QAccessible::ObjectShow && accessible &&
            accessible->role() == QAccessible::Notification) {
            heard->append(accessible->text(QAccessible::Name));
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (heard && event->type() == QAccessible::Announcement) {
            heard->append(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
        }
#endif
    }

    static inline QStringList* heard = nullptr;
    QAccessible::UpdateHandler before;
};

// The focus and text events of the window's controls, each as "Focus Text2",
// "Selection Text1" or "Caret Text1", in the order in which they reach a
// screen reader (told: what Qt hands on to the screen reader's bridge below,
// with no handler of the test's under the window's own, as in the program)
// and in the order in which Qt sends them (sent: a handler over the window's,
// installed for the test, which hands each on to it).
class FocusAndText
{
public:
    static void tellScreenReader(QAccessibleEvent* event)
    {
        if (current) {
            if (const QString said = current->describe(event); !said.isEmpty()) {
                current->told << said;
            }
        }
    }

    explicit FocusAndText(const QtToolkit& window) : window(window)
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        current = this;
        windowsOwn = QAccessible::installUpdateHandler(recordSent);
    }
    ~FocusAndText()
    {
        QAccessible::installUpdateHandler(windowsOwn);
        current = nullptr;
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }
    FocusAndText(const FocusAndText&) = delete;
    FocusAndText& operator=(const FocusAndText&) = delete;

    void clear()
    {
        told.clear();
        sent.clear();
    }

    QStringList told;
    QStringList sent;

private:
    QString describe(QAccessibleEvent* event) const
    {
        static const std::map<QAccessible::Event, QString> kinds = {
            {QAccessible::Focus, QStringLiteral("Focus")},
            {QAccessible::TextSelectionChanged, QStringLiteral("Selection")},
            {QAccessible::TextCaretMoved, QStringLiteral("Caret")},
        };
        const auto kind = kinds.find(event->type());
        if (kind == kinds.end() || !event->object()) {
            return {};
        }
        for (const layout::Control& control : layout::controls) {
            if (window.control(control.name) == event->object()) {
                return kind->second + u' ' + QString::fromUtf8(control.name);
            }
        }
        return {};
    }

    static void recordSent(QAccessibleEvent* event)
    {
        if (const QString said = current->describe(event); !said.isEmpty()) {
            current->sent << said;
        }
        current->windowsOwn(event);
    }

    static inline FocusAndText* current = nullptr;
    const QtToolkit& window;
    QAccessible::UpdateHandler windowsOwn = nullptr;
};

// What a screen reader hears: an event that no update handler takes, Qt hands
// to the platform's accessibility, which is its AT-SPI bridge on a desktop
// and, offscreen, the bridges that plugins give, as this one.
class ScreenReaderBridge : public QAccessibleBridge
{
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override
    {
        FocusAndText::tellScreenReader(event);
    }
};

} // namespace

// Built into this test (QT_STATICPLUGIN) and found by Qt as it loads its
// bridges.
class ScreenReaderBridgePlugin : public QAccessibleBridgePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE
                      "test_accessibility_bridge.json")

public:
    // Qt does not delete the bridge it asks for: the test keeps it.
    QAccessibleBridge* create(const QString&) override
    {
        static ScreenReaderBridge bridge;
        return &bridge;
    }
};
Q_IMPORT_PLUGIN(ScreenReaderBridgePlugin)

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void controlNames_data();
    void controlNames();
    void readingOrder();
    void newTextWhereTheFocusIsIsSaid_data();
    void newTextWhereTheFocusIsIsSaid();
    void focusIsToldFirst_data();
    void focusIsToldFirst();
    void labels_data();
    void labels();
    void actionsClick_data();
    void actionsClick();
    void keyboardReachesAnswer_data();
    void keyboardReachesAnswer();
    void keyboardExits_data();
    void keyboardExits();
    void keyboardGoesBackToTheBox();
    void boxIsReadWhole_data();
    void boxIsReadWhole();
};

void TestAccessibility::controlNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("Text1, named by its label") << "Text1"
                                               << "☆问题：→" << int(QAccessible::EditableText);
    QTest::newRow("Text2, the command") << "Text2"
                                        << "指令" << int(QAccessible::EditableText);
    QTest::newRow("Label3") << "Label3"
                            << "☆问题：→" << int(QAccessible::StaticText);
    QTest::newRow("Label4") << "Label4"
                            << "开始计时：" << int(QAccessible::StaticText);
    QTest::newRow("Frame1") << "Frame1"
                            << "☆请在20秒内做出选择：" << int(QAccessible::Grouping);
    QTest::newRow("Option1") << "Option1"
                             << "猪" << int(QAccessible::RadioButton);
    QTest::newRow("Option2") << "Option2"
                             << "驴" << int(QAccessible::RadioButton);
    QTest::newRow("Command1") << "Command1"
                              << "Talvoren指令" << int(QAccessible::Button);
    QTest::newRow("Command2") << "Command2"
                              << "退出" << int(QAccessible::Button);
}

void TestAccessibility::controlNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    Quibblemoor program;
    QObject* widget = program.window().control(control.toStdString());
    QVERIFY(widget);
    QCOMPARE(accessibleName(widget), name);
    QCOMPARE(int(accessibleRole(widget)), role);
}

// The window is a frame, read as it stands from the top left: the left
// column, then the right one, the group's animals from left to right. The
// thirty stars, painted on the window, are decoration and are not read.
void TestAccessibility::readingOrder()
{
    Quibblemoor program;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&program.window());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), "Quibblemoor");
    const auto children = [](QAccessibleInterface* parent) {
        QStringList names;
        for (int index = 0; index < parent->childCount(); ++index) {
            QAccessibleInterface* child = parent->child(index);
            names << child->object()->objectName();
            if (parent->indexOfChild(child) != index || child->parent() != parent) {
                names << "(astray)";
            }
        }
        return names;
    };
    QCOMPARE(children(window), QStringList({"Label3", "Text1", "Label4", "Label2", "Frame1",
                                            "Text2", "Command1", "Command2"}));
    QAccessibleInterface* group = window->child(4);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(children(group), QStringList({"Option1", "Option2"}));
}

void TestAccessibility::labels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("control");
    QTest::newRow("☆问题：→ names the question") << "Label3"
                                                 << "Text1";
    QTest::newRow("开始计时： names the count") << "Label4"
                                                << "Label2";
}

// Each label and its control point at each other, so that a screen reader
// reads the control with its label.
void TestAccessibility::labels()
{
    QFETCH(QString, label);
    QFETCH(QString, control);
    Quibblemoor program;
    QAccessibleInterface* labelFace =
        QAccessible::queryAccessibleInterface(program.window().control(label.toStdString()));
    QAccessibleInterface* controlFace =
        QAccessible::queryAccessibleInterface(program.window().control(control.toStdString()));
    QVERIFY(labelFace && controlFace);
    const auto targets = [](QAccessibleInterface* accessible, QAccessible::Relation relation) {
        QList<QAccessibleInterface*> found;
        for (const auto& [target, kind] : accessible->relations(relation)) {
            found << target;
        }
        return found;
    };
    QCOMPARE(targets(labelFace, QAccessible::Labelled), {controlFace});
    QCOMPARE(targets(controlFace, QAccessible::Label), {labelFace});
}

void TestAccessibility::actionsClick_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<BoxAnswerer::How>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    using How = BoxAnswerer::How;
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    const QString marking = qtText(texts::markingTitle);
    const QString pig = qtText(texts::pigMessage);
    const QString donkey = qtText(texts::donkeyMessage);
    const QString bye = qtText(texts::farewellTitle);
    const QString about = qtText(texts::about);
    QTest::newRow("猪 toggled, 确定")
        << "Option1" << toggle << false << How::PressOK << marking << pig << 1;
    QTest::newRow("驴 toggled, 取消")
        << "Option2" << toggle << false << How::PressCancel << marking << donkey << 2;
    // A click on the animal already picked brings its box again.
    QTest::newRow("猪 already picked, toggled")
        << "Option1" << toggle << true << How::PressCancel << marking << pig << 2;
    QTest::newRow("Talvoren指令 pressed, 确定")
        << "Command1" << press << false << How::PressOK << bye << about << 1;
}

// Through its accessibility action a control does what a click does: the
// same box, answered through its buttons' actions, and the answer in x.
void TestAccessibility::actionsClick()
{
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(bool, picked);
    QFETCH(BoxAnswerer::How, answer);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, x);
    Quibblemoor program;
    QObject* widget = program.window().control(control.toStdString());
    if (picked) {
        qobject_cast<QRadioButton*>(widget)->setChecked(true);
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible && accessible->actionInterface());
    QVERIFY(accessible->actionInterface()->actionNames().contains(action));
    BoxAnswerer answerer(answer);
    accessible->actionInterface()->doAction(action);
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.first().title, title);
    QCOMPARE(answerer.seen.first().text, text);
    QTRY_VERIFY(!openBox());
    QCOMPARE(program.form().x, x);
    if (auto* animal = qobject_cast<QRadioButton*>(widget)) {
        QVERIFY(animal->isChecked());
        QVERIFY(accessible->state().checked);
    }
}

void TestAccessibility::keyboardReachesAnswer_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<BoxAnswerer::How>>("answers");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    const QString marking = qtText(texts::markingTitle);
    const QString pig = qtText(texts::pigMessage);
    const QString donkey = qtText(texts::donkeyMessage);
    const QString bye = qtText(texts::farewellTitle);
    const QString about = qtText(texts::about);
    const int tab = Qt::Key_Tab;
    // From Text1: the two animals are one Tab stop, the arrow keys move
    // between them, Space picks one.
    using How = BoxAnswerer::How;
    QTest::newRow("pig, Escape") << QList<int>{tab, Qt::Key_Space} << QList<How>{How::Escape}
                                 << marking << pig << 2;
    QTest::newRow("donkey, Enter") << QList<int>{tab, Qt::Key_Right, Qt::Key_Space}
                                   << QList<How>{How::Enter} << marking << donkey << 1;
    // Once the pig is picked, the arrow picks the donkey at once.
    QTest::newRow("pig, then the arrow to the donkey")
        << QList<int>{tab, Qt::Key_Space, Qt::Key_Right} << QList<How>{How::Escape, How::Enter}
        << marking << donkey << 1;
    QTest::newRow("Talvoren, Enter; Escape") << QList<int>{tab, tab, tab, Qt::Key_Return}
                                             << QList<How>{How::Escape} << bye << about << 2;
    QTest::newRow("Talvoren, Space; Enter")
        << QList<int>{tab, tab, tab, Qt::Key_Space} << QList<How>{How::Enter} << bye << about << 1;
}

// The keys bring the boxes, one for each answer; the last box is the one
// looked for, its answer lands in x, and the program runs on.
void TestAccessibility::keyboardReachesAnswer()
{
    QFETCH(QList<int>, keys);
    QFETCH(QList<BoxAnswerer::How>, answers);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, x);
    ActiveProgram active;
    QVERIFY(active.ready());
    BoxAnswerer answerer(answers);
    active.press(keys);
    QCOMPARE(answerer.seen.size(), answers.size());
    QCOMPARE(answerer.seen.last().title, title);
    QCOMPARE(answerer.seen.last().text, text);
    QCOMPARE(active.program.form().x, x);
    QVERIFY(active.program.window().isVisible());
}

void TestAccessibility::keyboardExits_data()
{
    QTest::addColumn<BoxAnswerer::How>("answer");
    for (const cases::ExitAnswer& row : cases::exitAnswers()) {
        if (row.answer == cases::Answer::Enter || row.answer == cases::Answer::Escape) {
            QTest::newRow(row.name) << row.answer;
        }
    }
}

// Tab to 退出 and Enter; whichever answer, the program's event loop ends
// with 0, as main() returns it.
void TestAccessibility::keyboardExits()
{
    QFETCH(BoxAnswerer::How, answer);
    ActiveProgram active;
    QVERIFY(active.ready());
    BoxAnswerer answerer(answer);
    QTimer::singleShot(0, [&active] {
        active.press({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return});
    });
    // Should the program not end, the loop is ended from here with 99.
    QTimer failSafe;
    failSafe.setSingleShot(true);
    connect(&failSafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failSafe.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.first().title, qtText(texts::farewellTitle));
    QCOMPARE(answerer.seen.first().text, qtText(texts::exitText));
    QVERIFY(!active.program.window().isVisible());
}

// A text the window writes into the question box while the box has the
// keyboard focus is said as the window's news, once for each new text: a
// screen reader would not read it out by itself. Written where the focus is
// not, or written again unchanged, it is not said. The window here is the
// bare window, with no quiz and so no clock: the test does the writing.
void TestAccessibility::newTextWhereTheFocusIsIsSaid_data()
{
    const QString question = qtText(texts::question);
    QTest::addColumn<QString>("steps"); // w: the window writes the question, t: types, T: Tab
    QTest::addColumn<QStringList>("said");
    QTest::newRow("into the box with the focus") << "w" << QStringList{question};
    QTest::newRow("the same text again") << "www" << QStringList{question};
    QTest::newRow("typed over, then written again") << "wtw" << QStringList{question, question};
    QTest::newRow("the focus elsewhere") << "Tw" << QStringList{};
}

void TestAccessibility::newTextWhereTheFocusIsIsSaid()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, said);
    QtToolkit window;
    window.show();
    window.activateWindow();
    auto* box = window.control<"Text1">();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), box);
    News news;
    for (const QChar step : steps) {
        if (step == u'w') {
            window.setText1Text(std::string(texts::question));
        } else if (step == u't') {
            QTest::keyClick(box, Qt::Key_X);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
    QCOMPARE(news.names, said);
}

void TestAccessibility::focusIsToldFirst_data()
{
    QTest::addColumn<QString>("from");            // the control with the focus before the Tab
    QTest::addColumn<QString>("to");              // after it
    QTest::addColumn<QString>("sentBeforeFocus"); // what Qt sends ahead of the focus
    QTest::newRow("into a box with text") << "Option2"
                                          << "Text2"
                                          << "Selection Text2";
    QTest::newRow("out of a box with its text selected") << "Text1"
                                                         << "Option1"
                                                         << "Selection Text1";
}

// A Tab that takes the focus into or out of a text box: Qt sends the boxes'
// caret and selection first, then the focus. A screen reader is told the
// focus first, and nothing of the boxes' text that came with it: it reads
// the box entered with its focus. When a Qt sends the focus first, the
// first check fails: the window need no longer reorder for that Qt.
void TestAccessibility::focusIsToldFirst()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, sentBeforeFocus);
    QtToolkit window;
    window.control<"Text1">()->setText(QStringLiteral("question"));
    window.control<"Text2">()->setText(QStringLiteral("typed"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    FocusAndText events(window);
    // The focus comes to the first control as a screen reader hears it.
    window.control<"Command2">()->setFocus(Qt::OtherFocusReason);
    auto* start = static_cast<QWidget*>(window.control(from.toStdString()));
    start->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), start);
    events.clear();
    QTest::keyClick(start, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.control(to.toStdString()));

    const QString focus = QStringLiteral("Focus ") + to;
    QVERIFY2(events.sent.indexOf(sentBeforeFocus) >= 0 &&
                 events.sent.indexOf(sentBeforeFocus) < events.sent.indexOf(focus),
             qPrintable(events.sent.join(u", ")));
    QVERIFY2(events.told == QStringList{focus},
             qPrintable(events.told.join(u", ") + " / sent: " + events.sent.join(u", ")));
}

// While a box is open, the window takes the keyboard (a click on it, or,
// with no window manager, the second click of the double click that brought
// the box): the keyboard goes back to the box, where Return answers it.
void TestAccessibility::keyboardGoesBackToTheBox()
{
    ActiveProgram active;
    QVERIFY(active.ready());
    QWindow* window = active.program.window().windowHandle();
    BoxAnswerer answerer(BoxAnswerer::LeaveOpen{});
    bool windowTookIt = false;
    bool boxGotItBack = false;
    answerer.whileOpen = [&](QMessageBox* box) {
        QSignalSpy focus(qApp, &QGuiApplication::focusWindowChanged);
        QVERIFY(QTest::qWaitForWindowActive(box));
        active.program.window().activateWindow();
        windowTookIt = QTest::qWaitFor([&] {
            return std::ranges::any_of(focus, [window](const QList<QVariant>& changed) {
                return changed.value(0).value<QWindow*>() == window;
            });
        });
        boxGotItBack =
            QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == box->windowHandle(); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (box->isVisible()) {
            box->reject();
        }
    };
    active.press({Qt::Key_Tab, Qt::Key_Space});
    QVERIFY(windowTookIt);
    QVERIFY(boxGotItBack);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(active.program.form().x, 1); // 确定 by Return
}

void TestAccessibility::boxIsReadWhole_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const int tab = Qt::Key_Tab;
    QTest::newRow("the pig's box") << QList<int>{tab, Qt::Key_Space} << qtText(texts::markingTitle)
                                   << qtText(texts::pigMessage);
    QTest::newRow("the about box") << QList<int>{tab, tab, tab, Qt::Key_Space}
                                   << qtText(texts::farewellTitle) << qtText(texts::about);
}

// A box is an alert named by its title, with its message as its own text: a
// screen reader reads that text whole, where it may pass over a label
// without spaces, as a Chinese sentence is.
void TestAccessibility::boxIsReadWhole()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, title);
    QFETCH(QString, text);
    ActiveProgram active;
    QVERIFY(active.ready());
    BoxAnswerer answerer(BoxAnswerer::LeaveOpen{});
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString own;
    answerer.whileOpen = [&](QMessageBox* box) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        if (accessible) {
            role = accessible->role();
            name = accessible->text(QAccessible::Name);
            if (QAccessibleTextInterface* words = accessible->textInterface()) {
                own = words->text(0, words->characterCount());
            }
        }
        box->reject();
    };
    active.press(keys);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(name, title);
    QCOMPARE(own, text);
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
