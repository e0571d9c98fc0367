// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The window on a desktop set up as its user keeps it: a dark theme, another
// style, a larger font. One run per set-up, named by the first argument, on
// a real X server (run_on_display), with the platform theme, style and
// font that desktop hands Qt:
//   test_user_desktop SETUP [Qt Test options]
// The question must stand out from the ground the program paints (WCAG's
// 4.5:1), and every text must be whole in its control, as the pixels show.
#include "QtText.h"
#include "Quibblemoor.h"
#include "StopCode.h"
#include "Texts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace
{

// What a desktop hands Qt. A font size or a colour scheme is given through
// qt6ct, as a desktop without a platform theme of its own is set up.
struct Setup {
    const char* name;
    const char* platformTheme; // QT_QPA_PLATFORMTHEME; empty: Qt's own choice
    const char* style;         // QT_STYLE_OVERRIDE, or qt6ct's style
    const char* gtkTheme;      // GTK_THEME, for the gtk3 platform theme
    const char* colourScheme;  // qt6ct's, from /usr/share/qt6ct/colors
    int pointSize;             // qt6ct's general font; 0: the default
    // The font changed to these sizes in turn while the program runs, as a
    // user changes it in qt6ct (GNOME and KDE send the same change).
    std::vector<int> changes = {};
};

const Setup setups[] = {
    {"fusion", "", "", "", "", 0},
    {"gtk3-adwaita-dark", "gtk3", "", "Adwaita:dark", "", 0},
    {"adwaita-dark-style", "", "Adwaita-Dark", "", "", 0},
    {"qt6ct-darker", "qt6ct", "Fusion", "", "darker", 0},
    {"fusion-10pt", "qt6ct", "Fusion", "", "", 10},
    {"fusion-11pt", "qt6ct", "Fusion", "", "", 11},
    {"fusion-12pt", "qt6ct", "Fusion", "", "", 12},
    {"adwaita-9pt", "qt6ct", "Adwaita", "", "", 9},
    {"adwaita-12pt", "qt6ct", "Adwaita", "", "", 12},
    {"fusion-14pt", "qt6ct", "Fusion", "", "", 14},
    {"fusion-16pt", "qt6ct", "Fusion", "", "", 16},
    {"fusion-9pt-to-14pt", "qt6ct", "Fusion", "", "", 9, {14}},
    {"fusion-9pt-to-14pt-to-9pt", "qt6ct", "Fusion", "", "", 9, {14, 9}},
};

const Setup* setup = nullptr;
QDir config;

// qt6ct's settings, with the general font at this size (0: the default).
void writeSettings(const Setup& setup, const QDir& config, int pointSize)
{
    config.mkpath(QStringLiteral("qt6ct"));
    QSaveFile file(config.filePath(QStringLiteral("qt6ct/qt6ct.conf")));
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    QString settings = QStringLiteral("[Appearance]\nstyle=%1\n").arg(QLatin1String(setup.style));
    if (*setup.colourScheme) {
        settings += QStringLiteral("custom_palette=true\n"
                                   "color_scheme_path=/usr/share/qt6ct/colors/%1.conf\n")
                        .arg(QLatin1String(setup.colourScheme));
    }
    if (pointSize > 0) {
        const QString font =
            QStringLiteral("\"Sans Serif,%1,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"").arg(pointSize);
        settings += QStringLiteral("[Fonts]\ngeneral=%1\nfixed=%1\n").arg(font);
    }
    file.write(settings.toUtf8());
    file.commit();
}

// Puts the set-up in the environment, qt6ct's settings in config; before the
// application is made.
void apply(const Setup& setup, const QDir& config)
{
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("QT_STYLE_OVERRIDE");
    qunsetenv("GTK_THEME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    if (*setup.platformTheme) {
        qputenv("QT_QPA_PLATFORMTHEME", setup.platformTheme);
    }
    if (*setup.gtkTheme) {
        qputenv("GTK_THEME", setup.gtkTheme);
        // The platform theme starts GTK for its colours and fonts. GTK's own
        // accessibility bridge, which leaks two strings as it starts
        // (atk_bridge_adaptor_init, in the sanitizer build), serves no GTK
        // window here: the window's screen reader talks to Qt's.
        qputenv("NO_AT_BRIDGE", "1");
    }
    if (std::strcmp(setup.platformTheme, "qt6ct") != 0) {
        if (*setup.style) {
            qputenv("QT_STYLE_OVERRIDE", setup.style);
        }
        return;
    }
    writeSettings(setup, config, setup.pointSize);
}

// WCAG 2's relative luminance and contrast ratio.
double luminance(QRgb pixel)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
           0.0722 * linear(qBlue(pixel));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The control as the screen shows it.
QImage shown(QWidget* control)
{
    return control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The pixels where two pictures of one control differ.
QRect difference(const QImage& a, const QImage& b)
{
    QRect changed;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return changed;
}

// Sets a control's text, whatever its kind; returns the text it had.
QString exchangeText(QWidget* control, const QString& text)
{
    QString before;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        before = label->text();
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        before = button->text();
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        before = group->title();
        group->setTitle(text);
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        before = box->text();
        box->setText(text);
    }
    return before;
}

} // namespace

class TestUserDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void questionStandsOut_data();
    void questionStandsOut();
    void textsWhole_data();
    void textsWhole();
    void radioCirclesWhole_data();
    void radioCirclesWhole();
    void typedKeepsItsSize_data();
    void typedKeepsItsSize();

private:
    std::optional<Quibblemoor> program;
};

// One program for the run: a font changed while it runs takes qt6ct a few
// seconds to pass on.
void TestUserDesktop::initTestCase()
{
    // Without the set-up's style Qt would quietly draw in another, and the run
    // would check that one under this set-up's name.
    const QString style = QLatin1String(setup->style);
    if (!style.isEmpty() && !QStyleFactory::keys().contains(style, Qt::CaseInsensitive)) {
        QSKIP(qPrintable(QStringLiteral("the style %1 is not installed").arg(style)));
    }
    program.emplace();
    QVERIFY(QTest::qWaitForWindowExposed(&program->window()));
    if (!style.isEmpty()) {
        // qt6ct hands Qt the style wrapped in a proxy of its own.
        const QStyle* drawing = program->window().style();
        if (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing)) {
            drawing = proxy->baseStyle();
        }
        QCOMPARE(drawing->name().toLower(), style.toLower());
    }
    // The clock's first tick writes the question; no more ticks come.
    program->window().control<"Timer1">()->stop();
    program->window().control<"Timer2">()->stop();
    program->form().Timer2_Timer();
    for (const int size : setup->changes) {
        writeSettings(*setup, config, size);
        QTRY_COMPARE(program->window().font().pointSize(), size);
    }
}

// The small box as it was: empty.
void TestUserDesktop::cleanup()
{
    program->window().control<"Text2">()->clear();
}

void TestUserDesktop::cleanupTestCase()
{
    program.reset();
}

void TestUserDesktop::questionStandsOut_data()
{
    QTest::addColumn<int>("red");
    // The ground's red runs 10, 20, ..., 250, 5, 15, ..., 245, 0, 10, ...
    for (const int red : {10, 0, 120, 245, 250}) {
        QTest::addRow("ground (%d, 255, 255)", red) << red;
    }
}

void TestUserDesktop::questionStandsOut()
{
    QFETCH(int, red);
    program->form().y = (red + 245) % 255; // the tick adds 10
    program->form().Timer2_Timer();
    QCOMPARE(program->form().y, red);
    auto* text1 = program->window().control<"Text1">();
    const QImage image = shown(text1);
    // The ground: a pixel right of the question, which is aligned left.
    const QRgb ground = image.pixel(image.width() - 8, image.height() / 2);
    QCOMPARE(QColor(ground), QColor(red, 255, 255));
    // The text: of all the pixels between the frames, the one that stands
    // out most from the ground, the core of a stroke.
    double most = 1;
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 4; x < image.width() - 4; ++x) {
            most = std::max(most, contrast(image.pixel(x, y), ground));
        }
    }
    QVERIFY2(most >= 4.5, qPrintable(QStringLiteral("the question's text stands %1:1 from "
                                                    "its ground")
                                         .arg(most, 0, 'f', 2)));
}

void TestUserDesktop::textsWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed"); // into the text box first
    for (const layout::Control& c : layout::controls) {
        if (c.kind != layout::Kind::Timer && c.kind != layout::Kind::StarArray &&
            (!c.text.empty() || c.name == "Text1")) {
            QTest::newRow(c.name.data()) << qtText(c.name) << QString();
        }
    }
    QTest::newRow("Text2 with the stop code") << QStringLiteral("Text2") << qtText(stopCode);
    QTest::newRow("Text2 with a Chinese word") << QStringLiteral("Text2") << QStringLiteral("驴子");
    QTest::newRow("Text2 with descenders") << QStringLiteral("Text2") << QStringLiteral("Tpgjy");
}

// A text is whole when its ink, found as the pixels that change when the
// text is taken away, keeps off its control's edges: a text cut by them
// reaches them. A text aligned to the left edge may start on it. A group's
// title keeps above the controls in the group.
void TestUserDesktop::textsWhole()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    auto* control = qobject_cast<QWidget*>(program->window().control(name.toStdString()));
    QVERIFY(control);
    if (!typed.isEmpty()) {
        qobject_cast<QLineEdit*>(control)->setText(typed);
    }
    const QImage withText = shown(control);
    // A group's frame follows its title's line: a title of one space keeps
    // the frame where it was.
    const QString text =
        exchangeText(control, qobject_cast<QGroupBox*>(control) ? QStringLiteral(" ") : QString());
    const QImage without = shown(control);
    exchangeText(control, text);
    const QRect ink = difference(withText, without);
    QVERIFY2(!ink.isEmpty(), "no text drawn");

    QRect room = control->rect();
    if (qobject_cast<QGroupBox*>(control)) {
        for (const QWidget* child : control->findChildren<QWidget*>()) {
            room.setBottom(std::min(room.bottom(), child->y() - 1));
        }
    }
    const QString where = QStringLiteral("%1's text (%2) has its ink at %3,%4 %5 x %6 in %7 x %8")
                              .arg(name, text)
                              .arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(room.width())
                              .arg(room.height());
    const bool alignedLeft = qobject_cast<QLabel*>(control) || qobject_cast<QGroupBox*>(control);
    QVERIFY2(ink.top() > room.top() && ink.bottom() < room.bottom() &&
                 (alignedLeft || ink.left() > room.left()) && ink.right() < room.right(),
             qPrintable(where));
}

void TestUserDesktop::radioCirclesWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("猪") << QStringLiteral("Option1");
    QTest::newRow("驴") << QStringLiteral("Option2");
}

// The circle, drawn without the text, is round: one cut by the button's
// edges is flat at top and bottom, wider than high.
void TestUserDesktop::radioCirclesWhole()
{
    QFETCH(QString, name);
    auto* radio = qobject_cast<QRadioButton*>(program->window().control(name.toStdString()));
    QVERIFY(radio);
    const QString text = exchangeText(radio, QString());
    const QImage image = shown(radio);
    exchangeText(radio, text);
    // Without its text, the button's right end shows the ground.
    const QRgb ground = image.pixel(image.width() - 1, image.height() / 2);
    QRect circle;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != ground) {
                circle |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY(!circle.isEmpty());
    QVERIFY2(qAbs(circle.width() - circle.height()) <= 1,
             qPrintable(QStringLiteral("the circle is %1 x %2 pixels at %3,%4 in %5 x %6")
                            .arg(circle.width())
                            .arg(circle.height())
                            .arg(circle.x())
                            .arg(circle.y())
                            .arg(image.width())
                            .arg(image.height())));
}

void TestUserDesktop::typedKeepsItsSize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("Latin") << QStringLiteral("quillbarton quillbarton quillbarton");
    QTest::newRow("Chinese") << QStringLiteral("猪和驴赛跑狗当裁判谁会赢猪和驴赛跑狗当裁判");
}

// What the user types into the small box, far past its width, keeps the
// size it has at the start, and scrolls: the last character typed shows
// whole at the box's right end.
void TestUserDesktop::typedKeepsItsSize()
{
    QFETCH(QString, typed);
    auto* box = program->window().control<"Text2">();
    const QFont before = box->font();
    box->setFocus();
    // Each character as an input method commits it, as keys would.
    for (const QChar character : typed) {
        QInputMethodEvent commit;
        commit.setCommitString(character);
        QApplication::sendEvent(box, &commit);
    }
    QCOMPARE(box->text(), typed);
    QVERIFY(box->isModified());
    QCOMPARE(box->font(), before);
    const QImage withText = shown(box);
    box->backspace();
    const QRect last = difference(withText, shown(box));
    QVERIFY2(!last.isEmpty() && last.top() > 0 && last.bottom() < box->height() - 1 &&
                 last.right() < box->width() - 1,
             qPrintable(QStringLiteral("the last character's ink at %1,%2 %3 x %4 in %5 x %6")
                            .arg(last.x())
                            .arg(last.y())
                            .arg(last.width())
                            .arg(last.height())
                            .arg(box->width())
                            .arg(box->height())));
}

int main(int argc, char* argv[])
{
    for (const Setup& each : setups) {
        if (argc > 1 && std::strcmp(argv[1], each.name) == 0) {
            setup = &each;
        }
    }
    if (!setup) {
        std::fprintf(stderr, "usage: test_user_desktop SETUP [Qt Test options]; SETUP is one of");
        for (const Setup& each : setups) {
            std::fprintf(stderr, " %s", each.name);
        }
        std::fprintf(stderr, "\n");
        return 2;
    }
    QTemporaryDir folder;
    config = QDir(folder.path());
    apply(*setup, config);
    // The set-up's name is not Qt Test's.
    argv[1] = argv[0];
    int qtArgc = argc - 1;
    QApplication application(qtArgc, argv + 1);
    TestUserDesktop test;
    return QTest::qExec(&test, qtArgc, argv + 1);
}

#include "test_user_desktop.moc"
