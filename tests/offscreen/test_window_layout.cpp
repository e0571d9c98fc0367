// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The real window as it stands after Load, before any timer has ticked, in
// the faces that the program's start-up chooses.
#include "Language.h"
#include "Quibblemoor.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

// Each slot builds its own Quibblemoor, so no test sees the state another left behind. QtTest runs
// a slot once for every row of the _data slot with the same name.
class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void control_data();
    void control();
    void star_data();
    void star();
    void labelsLieBeneathTheControls();
    void radioCirclesWhole_data();
    void radioCirclesWhole();
    void focus();
};

// Constructing Quibblemoor is enough to show the window. Equal minimum and maximum sizes mean it
// cannot be resized.
void TestWindowLayout::window()
{
    Quibblemoor program;
    QtToolkit& w = program.window();
    QCOMPARE(w.windowTitle(), "Quibblemoor");
    QCOMPARE(w.size(), QSize(479, 357));
    QCOMPARE(w.minimumSize(), w.maximumSize()); // fixed
    QVERIFY(w.isVisible());
}

// Each row gives the control's name, its exact Qt class, its parent's name (empty for the window
// itself), its geometry in that parent's coordinates and the text it shows. Option1 and Option2
// lie inside Frame1, so their rectangles count from Frame1's corner, not the window's. By the rule
// below, Command2's left edge of 344 pixels comes from 5160 twips.
void TestWindowLayout::control_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    // Twips / 15, rounded to nearest.
    QTest::newRow("Command2") << "Command2"
                              << "QPushButton"
                              << "" << QRect(344, 224, 81, 33) << "退出";
    QTest::newRow("Command1") << "Command1"
                              << "QPushButton"
                              << "" << QRect(336, 176, 105, 25) << "Talvoren指令";
    QTest::newRow("Text2") << "Text2"
                           << "QLineEdit"
                           << "" << QRect(336, 136, 81, 18) << "";
    QTest::newRow("Frame1") << "Frame1"
                            << "QGroupBox"
                            << "" << QRect(40, 184, 273, 57) << "☆请在20秒内做出选择：";
    QTest::newRow("Option2") << "Option2"
                             << "QRadioButton"
                             << "Frame1" << QRect(120, 24, 33, 12) << "驴";
    QTest::newRow("Option1") << "Option1"
                             << "QRadioButton"
                             << "Frame1" << QRect(8, 24, 57, 17) << "猪";
    QTest::newRow("Text1") << "Text1"
                           << "QLineEdit"
                           << "" << QRect(120, 48, 281, 49) << "";
    QTest::newRow("Label4") << "Label4"
                            << "QLabel"
                            << "" << QRect(40, 96, 65, 17) << "开始计时：";
    QTest::newRow("Label3") << "Label3"
                            << "QLabel"
                            << "" << QRect(48, 64, 73, 25) << "☆问题：→";
    QTest::newRow("Label2") << "Label2"
                            << "QLabel"
                            << "" << QRect(40, 136, 57, 17) << "";
}

void TestWindowLayout::control()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    Quibblemoor program;
    // control gives a QObject. The cast yields null for an unknown name or a non-widget, and
    // QVERIFY stops the row before the pointer is used.
    auto* widget = qobject_cast<QWidget*>(program.window().control(name.toStdString()));
    QVERIFY(widget);
    // The class name must match exactly, so a subclass of the expected widget fails here.
    QCOMPARE(widget->metaObject()->className(), className);
    QWidget* expectedParent =
        parentName.isEmpty()
            ? &program.window()
            : qobject_cast<QWidget*>(program.window().control(parentName.toStdString()));
    QCOMPARE(widget->parentWidget(), expectedParent);
    // The geometry is relative to the parent checked above.
    QCOMPARE(widget->geometry(), rect);
    // isVisible also needs every ancestor shown, so for the radio buttons this checks Frame1 as
    // well.
    QVERIFY(widget->isVisible());

    QString shown;
    // QAbstractButton covers both QPushButton and QRadioButton, and a group box shows its title. A
    // widget that matches none of these leaves shown empty.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        shown = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        shown = button->text();
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        shown = edit->text();
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        shown = box->title();
    }
    QCOMPARE(shown, text);
    // Neither radio button starts picked.
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        QVERIFY(!radio->isChecked());
    }
}

// There is one row for each of the thirty stars ringing the window's edge. Colours cycle by index:
// star 4 gets colours[4 % 3], green, and star 21 gets red.
void TestWindowLayout::star_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QColor>("colour");
    const QPoint spots[30] = {
        {30, 28},   {16, 60},   {16, 103},  {16, 147},  {16, 190},  {16, 234},
        {16, 277},  {29, 310},  {70, 321},  {122, 321}, {174, 321}, {226, 321},
        {278, 321}, {330, 321}, {382, 321}, {426, 310}, {440, 277}, {440, 234},
        {440, 190}, {440, 147}, {440, 103}, {440, 60},  {425, 25},  {374, 17},
        {324, 16},  {274, 16},  {223, 16},  {173, 16},  {123, 16},  {73, 16},
    };
    const QColor colours[3] = {Qt::red, Qt::green, Qt::yellow};
    for (int index = 0; index < 30; ++index) {
        QTest::addRow("star %d", index) << index << spots[index] << colours[index % 3];
    }
}

void TestWindowLayout::star()
{
    QFETCH(int, index);
    QFETCH(QPoint, topLeft);
    QFETCH(QColor, colour);
    Quibblemoor program;
    const QtToolkit& window = program.window();
    // All thirty stars share the one font read here.
    const QFont font = window.stars().font();
    QCOMPARE(window.stars().rect(index).topLeft(), topLeft);
    // Sized to its glyph, as a label that fits its text.
    QCOMPARE(window.stars().rect(index).size(), QFontMetrics(font).size(0, "★"));
    QVERIFY(window.stars().visible(index));
    QCOMPARE(window.stars().colour(index), colour);

    // value(0) yields an empty string for an empty family list, so a font without families fails
    // the comparison instead of crashing.
    QCOMPARE(font.families().value(0), "宋体");
    QCOMPARE(font.pointSize(), 18);
    QCOMPARE(font.weight(), QFont::Normal);
    QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    // Where 宋体 is missing, the face that draws the window's Chinese texts
    // draws the star: the stars load no face of their own.
    const QString drawnBy = QFontInfo(font).family();
    if (drawnBy != "宋体" && drawnBy != "SimSun") {
        const auto* label = qobject_cast<QLabel*>(window.control("Label4"));
        // Lays Label4's text out on a single line of unlimited width. glyphRuns needs endLayout to
        // have run first.
        QTextLayout chinese(label->text(), label->font());
        chinese.beginLayout();
        chinese.createLine();
        chinese.endLayout();
        const QList<QGlyphRun> runs = chinese.glyphRuns();
        // A single run means one face drew the whole label, so its family name can stand for the
        // face that draws the window's Chinese texts.
        QCOMPARE(runs.size(), 1);
        QCOMPARE(drawnBy, runs.front().rawFont().familyName());
    }
}

// Labels lie on the window's own surface, beneath every other control, as
// the stars do (test_window_running).
void TestWindowLayout::labelsLieBeneathTheControls()
{
    Quibblemoor program;
    QtToolkit& w = program.window();
    // Qt paints siblings in children() order, so an earlier child lies beneath a later one.
    const QList<QObject*> order = w.children();
    for (const char* label : {"Label2", "Label3", "Label4"}) {
        for (const char* name : {"Command2", "Command1", "Text2", "Frame1", "Text1"}) {
            QVERIFY(order.indexOf(w.control(label)) < order.indexOf(w.control(name)));
        }
    }
}

// Six rows: each radio button at 1x, 1.5x and 2x, named like "Option2 at 1.5x".
void TestWindowLayout::radioCirclesWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("scale");
    for (const char* name : {"Option1", "Option2"}) {
        for (const qreal scale : {1.0, 1.5, 2.0}) {
            QTest::addRow("%s at %gx", name, scale) << name << scale;
        }
    }
}

// A radio button's circle is round and stands in the middle of the button's
// height, also where the button is lower than the style's circle (驴's, 12
// pixels high), at every scale of the desktop.
void TestWindowLayout::radioCirclesWhole()
{
    QFETCH(QString, name);
    QFETCH(qreal, scale);
    Quibblemoor program;
    auto* radio = qobject_cast<QRadioButton*>(program.window().control(name.toStdString()));
    QVERIFY(radio);
    // The image is measured in device pixels. Option2's 33 x 12 at 1.5 becomes 50 x 18, because
    // QSize rounds 49.5 up.
    QImage image(radio->size() * scale, QImage::Format_ARGB32_Premultiplied);
    // With this ratio the widget paints in its own logical coordinates.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    // Empty flags leave out DrawWindowBackground, so only the style's ink lands on the transparent
    // image.
    radio->render(&image, QPoint(), QRegion(), QWidget::RenderFlags()); // no background

    // The circle: the columns with ink from the left edge up to the first
    // column without, before the text.
    QRect circle;
    for (int x = 0; x < image.width(); ++x) {
        QRect column;
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                column |= QRect(x, y, 1, 1);
            }
        }
        // Blank columns before the circle are skipped. The first blank column after it ends the
        // circle, so the text's ink is never added.
        if (column.isEmpty() && !circle.isEmpty()) {
            break;
        }
        circle |= column;
    }
    QVERIFY(!circle.isEmpty());
    // A width and height more than one pixel apart mean the button's height clipped the circle.
    QVERIFY2(qAbs(circle.width() - circle.height()) <= 1,
             qPrintable(QStringLiteral("the circle is %1 x %2 pixels: cut")
                            .arg(circle.width())
                            .arg(circle.height())));
    // The style puts its circle at whole pixels: up to one off the middle.
    const int above = circle.top();
    const int below = image.height() - 1 - circle.bottom();
    // The allowance grows with scale: at 2x the gaps above and below may differ by 3 device
    // pixels.
    QVERIFY2(
        qAbs(above - below) <= scale + 1,
        qPrintable(QStringLiteral("%1 pixels above the circle, %2 below").arg(above).arg(below)));
}

void TestWindowLayout::focus()
{
    Quibblemoor program;
    QtToolkit& w = program.window();
    // There is no focus widget until the window is active, so the test waits for that before
    // reading focusWidget.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), w.control("Text1"));

    // The tab chain, by tab index.
    QStringList chain;
    // Walks the whole focus ring from the focused widget until it comes back round, keeping only
    // widgets that take Tab focus. Both radio buttons appear here even though Tab stops at only
    // one of them.
    QWidget* next = QApplication::focusWidget();
    do {
        if (next->focusPolicy() & Qt::TabFocus) {
            chain << next->objectName();
        }
        next = next->nextInFocusChain();
    } while (next != QApplication::focusWidget());
    QCOMPARE(chain, QStringList({"Text1", "Option1", "Option2", "Text2", "Command1", "Command2"}));

    // As on every desktop, the two radio buttons are one stop for Tab; the
    // arrow keys move between them.
    for (const char* name : {"Option1", "Text2", "Command1", "Command2", "Text1", "Option1"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    // The arrow key moves focus within the group, from Option1 to Option2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget()->objectName(), "Option2");
}

int main(int argc, char* argv[])
{
    // The file has its own main so that the two language calls can wrap QApplication's
    // construction, one before it and one after.
    drawTextsAsSimplifiedChinese();
    QApplication app(argc, argv);
    shapeTextsAsSimplifiedChinese();
    TestWindowLayout test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_window_layout.moc"
