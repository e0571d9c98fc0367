// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The window on a desktop set up as its user keeps it: a dark theme, another
// style, the font that desktop gives. One run per set-up, named by the first
// argument, on a real X server (run_on_display), with the platform theme,
// style and font that desktop hands Qt, set through its own settings:
//   test_user_desktop SETUP [Qt Test options]
// The question must stand out from the ground the program paints (WCAG's
// 4.5:1), and, as the pixels show, every text must be whole in its control,
// clear of every other control, and no smaller than in the design look: the
// window in the CJK face at 9 pt, as Qt's defaults draw it.
#include "Language.h"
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
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace
{

// What a desktop hands Qt, each through that desktop's own settings: qt6ct's
// for a desktop without a platform theme of its own (Xfce, MATE, LXQt, and
// for a size or a colour scheme alone), GTK's settings under the gtk3
// platform theme (GNOME), kdeglobals under the KDE platform theme (Plasma).
struct Setup {
    const char* name;
    const char* platformTheme; // QT_QPA_PLATFORMTHEME; empty: Qt's own choice
    const char* style;         // QT_STYLE_OVERRIDE, qt6ct's or KDE's widget style
    // GTK_THEME under gtk3; qt6ct's scheme (/usr/share/qt6ct/colors); KDE's
    // (/usr/share/color-schemes)
    const char* colours;
    const char* family; // the desktop's general font; empty: the theme's own
    int pointSize;
    // The font changed to these sizes in turn while the program runs, as a
    // user changes it in qt6ct (GNOME and KDE send the same change).
    std::vector<int> changes = {};
};

const Setup setups[] = {
    {"fusion", "", "", "", "", 0},
    {"gtk3-adwaita-dark", "gtk3", "", "Adwaita:dark", "", 0},
    {"adwaita-dark-style", "", "Adwaita-Dark", "", "", 0},
    {"qt6ct-darker", "qt6ct", "Fusion", "darker", "", 0},
    {"fusion-10pt", "qt6ct", "Fusion", "", "Noto Sans", 10},
    {"fusion-11pt", "qt6ct", "Fusion", "", "Noto Sans", 11},
    {"fusion-12pt", "qt6ct", "Fusion", "", "Noto Sans", 12},
    {"adwaita-9pt", "qt6ct", "Adwaita", "", "Noto Sans", 9},
    {"adwaita-12pt", "qt6ct", "Adwaita", "", "Noto Sans", 12},
    {"fusion-14pt", "qt6ct", "Fusion", "", "Noto Sans", 14},
    {"fusion-16pt", "qt6ct", "Fusion", "", "Noto Sans", 16},
    {"fusion-9pt-to-14pt", "qt6ct", "Fusion", "", "Noto Sans", 9, {14}},
    {"fusion-9pt-to-14pt-to-9pt", "qt6ct", "Fusion", "", "Noto Sans", 9, {14, 9}},
    // GNOME: Cantarell from GTK's own settings.
    {"gnome-cantarell-11pt", "gtk3", "", "", "Cantarell", 11},
    // Debian's Xfce, MATE and LXQt: DejaVu Sans.
    {"dejavu-sans-9pt", "qt6ct", "Fusion", "", "DejaVu Sans", 9},
    {"dejavu-sans-10pt", "qt6ct", "Fusion", "", "DejaVu Sans", 10},
    {"dejavu-sans-12pt", "qt6ct", "Fusion", "", "DejaVu Sans", 12},
    // KDE Plasma 6.
    {"kde-breeze", "kde", "Breeze", "BreezeLight", "Noto Sans", 10},
    {"kde-breeze-dark", "kde", "Breeze", "BreezeDark", "Noto Sans", 10},
    // A Chinese desktop.
    {"noto-sans-cjk-10pt", "qt6ct", "Fusion", "", "Noto Sans CJK SC", 10},
    {"noto-sans-cjk-11pt", "qt6ct", "Fusion", "", "Noto Sans CJK SC", 11},
    {"noto-sans-cjk-12pt", "qt6ct", "Fusion", "", "Noto Sans CJK SC", 12},
};

// Where each platform theme's plugin lies among Qt's plugins.
struct ThemePlugin {
    const char* theme;
    const char* file;
    const char* package;
};
const ThemePlugin themePlugins[] = {
    {"gtk3", "libqgtk3.so", "qt6-gtk-platformtheme"},
    {"qt6ct", "libqt6ct.so", "qt6ct"},
    {"kde", "KDEPlasmaPlatformTheme6.so", "plasma-integration 6"},
};

const Setup* setup = nullptr;
QDir config;

// A font as Qt writes it in qt6ct's and KDE's settings.
QString fontSetting(const char* family, int pointSize)
{
    return QStringLiteral("%1,%2,-1,5,400,0,0,0,0,0,0,0,0,0,0,1")
        .arg(QLatin1String(family))
        .arg(pointSize);
}

// qt6ct's settings, with the general font at this size (0: qt6ct's own).
void writeQt6ctSettings(const Setup& setup, const QDir& config, int pointSize)
{
    config.mkpath(QStringLiteral("qt6ct"));
    QSaveFile file(config.filePath(QStringLiteral("qt6ct/qt6ct.conf")));
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    QString settings = QStringLiteral("[Appearance]\nstyle=%1\n").arg(QLatin1String(setup.style));
    if (*setup.colours) {
        settings += QStringLiteral("custom_palette=true\n"
                                   "color_scheme_path=/usr/share/qt6ct/colors/%1.conf\n")
                        .arg(QLatin1String(setup.colours));
    }
    if (pointSize > 0) {
        settings += QStringLiteral("[Fonts]\ngeneral=\"%1\"\nfixed=\"%1\"\n")
                        .arg(fontSetting(setup.family, pointSize));
    }
    file.write(settings.toUtf8());
    file.commit();
}

// GTK's own settings, which the gtk3 platform theme reads as GNOME's.
void writeGtkSettings(const Setup& setup, const QDir& config)
{
    config.mkpath(QStringLiteral("gtk-3.0"));
    QFile file(config.filePath(QStringLiteral("gtk-3.0/settings.ini")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QStringLiteral("[Settings]\ngtk-font-name=%1 %2\n")
                       .arg(QLatin1String(setup.family))
                       .arg(setup.pointSize)
                       .toUtf8());
    }
}

// Plasma's kdeglobals: its colour scheme as Plasma copies it there, its font
// and its widget style.
void writeKdeSettings(const Setup& setup, const QDir& config)
{
    QFile scheme(
        QStringLiteral("/usr/share/color-schemes/%1.colors").arg(QLatin1String(setup.colours)));
    QFile file(config.filePath(QStringLiteral("kdeglobals")));
    if (!scheme.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly)) {
        return;
    }
    file.write(scheme.readAll());
    file.write(QStringLiteral("\n[General]\nColorScheme=%1\nfont=%2\n\n[KDE]\nwidgetStyle=%3\n")
                   .arg(QLatin1String(setup.colours), fontSetting(setup.family, setup.pointSize),
                        QLatin1String(setup.style))
                   .toUtf8());
}

// Puts the set-up in the environment and its settings in config; before the
// application is made.
void apply(const Setup& setup, const QDir& config)
{
    for (const char* name : {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_THEME",
                             "XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION"}) {
        qunsetenv(name);
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    if (*setup.platformTheme) {
        qputenv("QT_QPA_PLATFORMTHEME", setup.platformTheme);
    }
    if (std::strcmp(setup.platformTheme, "gtk3") == 0) {
        if (*setup.colours) {
            qputenv("GTK_THEME", setup.colours);
        }
        if (*setup.family) {
            writeGtkSettings(setup, config);
        }
        // The platform theme starts GTK for its colours and fonts. GTK's own
        // accessibility bridge, which leaks two strings as it starts
        // (atk_bridge_adaptor_init, in the sanitizer build), serves no GTK
        // window here: the window's screen reader talks to Qt's.
        qputenv("NO_AT_BRIDGE", "1");
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    } else if (std::strcmp(setup.platformTheme, "qt6ct") == 0) {
        writeQt6ctSettings(setup, config, setup.pointSize);
    } else if (std::strcmp(setup.platformTheme, "kde") == 0) {
        writeKdeSettings(setup, config);
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        qputenv("KDE_FULL_SESSION", "true");
    } else if (*setup.style) {
        qputenv("QT_STYLE_OVERRIDE", setup.style);
    }
}

// What the machine lacks for the set-up, if anything: its platform theme or
// its style.
QString missing(const Setup& setup)
{
    for (const ThemePlugin& plugin : themePlugins) {
        const QString path = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                             QStringLiteral("/platformthemes/") + QLatin1String(plugin.file);
        if (std::strcmp(setup.platformTheme, plugin.theme) == 0 && !QFile::exists(path)) {
            return QStringLiteral("the %1 platform theme is missing (%2 is not installed)")
                .arg(QLatin1String(plugin.theme), QLatin1String(plugin.package));
        }
    }
    if (*setup.style &&
        !QStyleFactory::keys().contains(QLatin1String(setup.style), Qt::CaseInsensitive)) {
        return QStringLiteral("the %1 style is missing").arg(QLatin1String(setup.style));
    }
    return {};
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

// Where two pictures of one control differ: the pixels that change at
// least half as much as the most changed one. A text's ink, drawn in one and
// not the other: the pixels it covers at least half, not a glyph's faint
// edge.
QRect difference(const QImage& a, const QImage& b)
{
    const auto change = [&](int x, int y) {
        const QRgb p = a.pixel(x, y);
        const QRgb q = b.pixel(x, y);
        return std::max(
            {qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
    };
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            most = std::max(most, change(x, y));
        }
    }
    QRect changed;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (most > 0 && 2 * change(x, y) >= most) {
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

// A control's text and the pixels it puts on the screen: where the control
// shows differently without it. A group's frame follows its title's line: a
// title of one space keeps the frame where it was.
struct Ink {
    QString text;
    QRect rect;
};

Ink inkOf(QWidget* control)
{
    const QImage withText = shown(control);
    const QString text =
        exchangeText(control, qobject_cast<QGroupBox*>(control) ? QStringLiteral(" ") : QString());
    const QImage without = shown(control);
    exchangeText(control, text);
    return {text, difference(withText, without)};
}

// A text's ink drawn freely, with nothing to cut it.
QRect freeInk(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 2 * metrics.height(), 3 * metrics.height(),
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QImage blank = image;
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(metrics.height(), 2 * metrics.height()), text);
    painter.end();
    return difference(image, blank);
}

// How tall a text's ink is in the design look: drawn in the CJK face at
// 9 pt.
int designInkHeight(const QString& text)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(9);
    return freeInk(text, font).height();
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a control of the table stands as laid out, in the window.
QRect laidOut(const layout::Control& c)
{
    const QRect own(layout::pixels(c.rect.left), layout::pixels(c.rect.top),
                    layout::pixels(c.rect.width), layout::pixels(c.rect.height));
    return c.container.empty() ? own
                               : own.translated(laidOut(*layout::find(c.container)).topLeft());
}

// Where a control's text is cut, if it is: where its ink reaches its
// control's edges, as a text cut by them does. A text aligned to the left
// edge may start on it. A group's title keeps above the controls in the
// group; a button's text within the margins its style gives it.
QString cutText(QWidget* control)
{
    const Ink ink = inkOf(control);
    if (ink.rect.isEmpty()) {
        return QStringLiteral("%1 draws no text").arg(control->objectName());
    }
    QRect room = control->rect();
    if (qobject_cast<QGroupBox*>(control)) {
        for (const QWidget* child : control->findChildren<QWidget*>()) {
            room.setBottom(std::min(room.bottom(), child->y() - 1));
        }
    }
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.rect = box->rect();
        option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        // Its contents less its margins, which clip it (a style may give a
        // low box all its height), within the line a frame draws round it.
        room = box->style()
                   ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                   .marginsRemoved(box->textMargins()) &
               box->rect().marginsRemoved(QMargins(1, 1, 1, 1));
    }
    bool whole = false;
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        // Its contents clip it: all its ink shows, as much as it has drawn
        // freely, and a line longer than the box scrolls.
        const bool scrolls =
            QFontMetrics(box->font()).horizontalAdvance(ink.text) > room.width() - 4;
        whole = ink.rect.top() >= room.top() && ink.rect.bottom() <= room.bottom() &&
                ink.rect.height() >= freeInk(ink.text, box->font()).height() &&
                (scrolls || room.contains(ink.rect));
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        whole = room.contains(ink.rect);
    } else {
        const bool alignedLeft =
            qobject_cast<QLabel*>(control) || qobject_cast<QGroupBox*>(control);
        whole = ink.rect.top() > room.top() && ink.rect.bottom() < room.bottom() &&
                (alignedLeft || ink.rect.left() > room.left()) && ink.rect.right() < room.right();
    }
    if (whole) {
        return {};
    }
    return QStringLiteral("%1's text (%2) has its ink at %3 in %4 at %5 pt")
        .arg(control->objectName(), ink.text, describe(ink.rect), describe(room))
        .arg(control->font().pointSizeF());
}

// Lines a user types into the small box: the stop code, Chinese, Latin
// ascenders and descenders, and both together, which the box places a
// little higher than Latin alone.
std::vector<std::pair<const char*, QString>> typedLines()
{
    return {{"Text2 with the stop code", qtText(stopCode)},
            {"Text2 with a Chinese word", QStringLiteral("驴子")},
            {"Text2 with ascenders and descenders", QStringLiteral("bdfhklTgjpqy")},
            {"Text2 with Latin and Chinese", QStringLiteral("Tpgjy猪驴")}};
}

// Whether a is drawn over b, both in window: a later sibling is drawn over
// an earlier one, and a control in a group with its group.
bool drawnOver(const QWidget* a, const QWidget* b, const QWidget* window)
{
    if (a->isAncestorOf(b) || b->isAncestorOf(a)) {
        return false;
    }
    const auto underWindow = [&](const QWidget* w) {
        while (w->parentWidget() != window) {
            w = w->parentWidget();
        }
        return w;
    };
    const QWidget* parent = a->parentWidget() == b->parentWidget() ? a->parentWidget() : window;
    const QObjectList& order = parent->children();
    const QWidget* aHere = parent == window ? underWindow(a) : a;
    const QWidget* bHere = parent == window ? underWindow(b) : b;
    return order.indexOf(aHere) > order.indexOf(bHere);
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
    void textsWhole_data() { textRows(); }
    void textsWhole();
    void textsReadable_data() { textRows(); }
    void textsReadable();
    void textsClearOfOtherControls_data() { textRows(); }
    void textsClearOfOtherControls();
    void animalsAlike();
    void radioCirclesWhole_data();
    void radioCirclesWhole();
    void typedKeepsItsSize_data();
    void typedKeepsItsSize();

private:
    void textRows();
    // The control of the row, its text as the row gives it.
    QWidget* given();

    std::optional<Quibblemoor> program;
};

// One program for the run: a font changed while it runs takes qt6ct a few
// seconds to pass on.
void TestUserDesktop::initTestCase()
{
    // Without the set-up's theme or style Qt would quietly draw with another,
    // and the run would check that one under this set-up's name.
    if (const QString lacking = missing(*setup); !lacking.isEmpty()) {
        QSKIP(qPrintable(lacking));
    }
    program.emplace();
    QVERIFY(QTest::qWaitForWindowExposed(&program->window()));
    if (const QString style = QLatin1String(setup->style); !style.isEmpty()) {
        // qt6ct hands Qt the style wrapped in a proxy of its own.
        const QStyle* drawing = program->window().style();
        if (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing)) {
            drawing = proxy->baseStyle();
        }
        QCOMPARE(drawing->name().toLower(), style.toLower());
    }
    // The desktop's font reached the window.
    if (*setup->family) {
        QCOMPARE(QApplication::font().family(), QLatin1String(setup->family));
        QCOMPARE(QApplication::font().pointSize(), setup->pointSize);
    }
    // The clock's first tick writes the question; no more ticks come.
    program->window().control<"Timer1">()->stop();
    program->window().control<"Timer2">()->stop();
    program->form().Timer2_Timer();
    for (const int size : setup->changes) {
        writeQt6ctSettings(*setup, config, size);
        QTRY_COMPARE(program->window().font().pointSize(), size);
    }
}

// The small box as it was, empty; the count as the first tick wrote it.
void TestUserDesktop::cleanup()
{
    if (program) {
        program->window().control<"Text2">()->clear();
        program->window().setLabel2Caption("1");
    }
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

// Every control that shows a text, with the question the first tick wrote;
// the count at its widest, 20; the small box with what a user types.
void TestUserDesktop::textRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text"); // given first: typed into a text box, or the count
    for (const layout::Control& c : layout::controls) {
        if (c.kind != layout::Kind::Timer && c.kind != layout::Kind::StarArray &&
            (!c.text.empty() || c.name == "Text1")) {
            QTest::newRow(c.name.data()) << qtText(c.name) << QString();
        }
    }
    QTest::newRow("Label2 at 20") << QStringLiteral("Label2") << QStringLiteral("20");
    for (const auto& [row, line] : typedLines()) {
        QTest::newRow(row) << QStringLiteral("Text2") << line;
    }
}

QWidget* TestUserDesktop::given()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    auto* control = qobject_cast<QWidget*>(program->window().control(name.toStdString()));
    if (name == QLatin1String("Label2") && !text.isEmpty()) {
        program->window().setLabel2Caption(text.toStdString());
    } else if (!text.isEmpty()) {
        qobject_cast<QLineEdit*>(control)->setText(text);
    }
    return control;
}

void TestUserDesktop::textsWhole()
{
    QWidget* control = given();
    QVERIFY(control);
    const QString cut = cutText(control);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

// No smaller than in the design look, within a pixel: the ink's height
// against the same text's in the CJK face at 9 pt. A text is smaller only
// where it would be cut at the size that draws it that tall: the two
// animals, at one size, both at that size; a text box, with any of the
// lines typed into it.
void TestUserDesktop::textsReadable()
{
    QWidget* control = given();
    QVERIFY(control);
    const Ink ink = inkOf(control);
    const int design = designInkHeight(ink.text);
    const QString size =
        QStringLiteral("%1's text (%2) is %3 pixels tall, %4 in the design look (at %5 pt)")
            .arg(control->objectName(), ink.text)
            .arg(ink.rect.height())
            .arg(design)
            .arg(control->font().pointSizeF());
    if (ink.rect.height() >= design - 1) {
        return;
    }
    QList<QWidget*> together{control};
    if (qobject_cast<QRadioButton*>(control)) {
        together = control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    }
    QStringList lines{QString()};
    if (qobject_cast<QLineEdit*>(control)) {
        lines.clear();
        for (const auto& [row, line] : typedLines()) {
            lines.append(line);
        }
    }
    const QFont fitted = control->font();
    QFont larger = fitted;
    QString cut;
    do {
        larger.setPointSizeF(larger.pointSizeF() + 0.5);
        for (QWidget* each : together) {
            each->setFont(larger);
        }
    } while (inkOf(control).rect.height() < design - 1 && larger.pointSizeF() < 72);
    for (QWidget* each : together) {
        for (const QString& line : lines) {
            const QString text = line.isEmpty() ? QString() : exchangeText(each, line);
            if (const QString where = cutText(each); !where.isEmpty()) {
                cut += (cut.isEmpty() ? QString() : QStringLiteral("; ")) + where;
            }
            if (!line.isEmpty()) {
                exchangeText(each, text);
            }
        }
        each->setFont(fitted);
    }
    QVERIFY2(
        !cut.isEmpty(),
        qPrintable(
            QStringLiteral("%1, and would be whole at %2 pt").arg(size).arg(larger.pointSizeF())));
    qInfo("%s: it would be cut at %.1f pt (%s)", qPrintable(size), larger.pointSizeF(),
          qPrintable(cut));
}

// No text lies under another control as the window is laid out: its ink
// keeps off every control drawn over its own.
void TestUserDesktop::textsClearOfOtherControls()
{
    QWidget* control = given();
    QVERIFY(control);
    const Ink ink = inkOf(control);
    QtToolkit& window = program->window();
    const QRect inWindow = ink.rect.translated(control->mapTo(&window, QPoint()));
    for (const layout::Control& other : layout::controls) {
        auto* over = qobject_cast<QWidget*>(window.control(other.name));
        if (over && over != control && drawnOver(over, control, &window)) {
            QVERIFY2(!inWindow.intersects(laidOut(other)),
                     qPrintable(QStringLiteral("%1's text (%2), at %3 in the window, runs under "
                                               "%4 at %5")
                                    .arg(control->objectName(), ink.text, describe(inWindow),
                                         over->objectName(), describe(laidOut(other)))));
        }
    }
}

// The pig and the donkey look alike: their texts within a pixel of the same
// height.
void TestUserDesktop::animalsAlike()
{
    const Ink pig = inkOf(program->window().control<"Option1">());
    const Ink donkey = inkOf(program->window().control<"Option2">());
    QVERIFY2(qAbs(pig.rect.height() - donkey.rect.height()) <= 1,
             qPrintable(QStringLiteral("猪 is %1 pixels tall at %2 pt, 驴 %3 at %4 pt")
                            .arg(pig.rect.height())
                            .arg(program->window().control<"Option1">()->font().pointSizeF())
                            .arg(donkey.rect.height())
                            .arg(program->window().control<"Option2">()->font().pointSizeF())));
}

void TestUserDesktop::radioCirclesWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("猪") << QStringLiteral("Option1");
    QTest::newRow("驴") << QStringLiteral("Option2");
}

// The circle, drawn without the text, is round: one cut by the button's
// edges is flat at top and bottom, wider than high. And it is as large as
// the button holds.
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
             qPrintable(QStringLiteral("the circle is %1 in %2 x %3")
                            .arg(describe(circle))
                            .arg(image.width())
                            .arg(image.height())));
    // As tall as the button holds, up to the style's own circle, within a
    // pixel: not shrunk further where the style leaves a margin round it.
    QStyleOptionButton option;
    option.initFrom(radio);
    const int side =
        radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, radio);
    option.rect = QRect(side, side, side, side);
    QImage alone(3 * side, 3 * side, QImage::Format_ARGB32);
    alone.fill(ground);
    {
        QPainter painter(&alone);
        radio->style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, radio);
    }
    QRect own;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            if (alone.pixel(x, y) != ground) {
                own |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY2(circle.height() >= std::min(own.height(), radio->height()) - 1,
             qPrintable(QStringLiteral("the circle is %1 pixels tall in a button %2 high; the "
                                       "style's own, %3")
                            .arg(circle.height())
                            .arg(radio->height())
                            .arg(own.height())));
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
             qPrintable(QStringLiteral("the last character's ink at %1 in %2 x %3")
                            .arg(describe(last))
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
    // The program's own faces and glyph forms, as its start-up gives them.
    drawTextsAsSimplifiedChinese();
    QApplication application(qtArgc, argv + 1);
    shapeTextsAsSimplifiedChinese();
    TestUserDesktop test;
    return QTest::qExec(&test, qtArgc, argv + 1);
}

#include "test_user_desktop.moc"
