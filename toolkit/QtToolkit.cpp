// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "QtToolkit.h"

#include "Accessibility.h"
#include "Events.h"
#include "FittedRadioButton.h"
#include "FittedText.h"
#include "Layout.h"
#include "OkCancelBox.h"
#include "QtText.h"
#include "StarFont.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <map>
#include <vector>

namespace
{

QColor qtColour(Colour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

QRect pixelRect(const layout::Rect& r)
{
    return QRect(layout::pixels(r.left), layout::pixels(r.top), layout::pixels(r.width),
                 layout::pixels(r.height));
}

// build() puts a control inside its container by the container's name: every
// container must be a group box that the table creates before it.
constexpr bool containersComeFirst()
{
    for (std::size_t k = 0; k < layout::controls.size(); ++k) {
        const std::string_view container = layout::controls[k].container;
        bool found = container.empty();
        for (std::size_t c = 0; c < k; ++c) {
            found = found || (layout::controls[c].name == container &&
                              layout::controls[c].kind == layout::Kind::GroupBox);
        }
        if (!found) {
            return false;
        }
    }
    return true;
}
static_assert(containersComeFirst(), "a control's container is no group box created before it");

} // namespace

QtToolkit::QtToolkit(QWidget* parent) : QWidget(parent)
{
    accessibility::install(staticMetaObject);
    setWindowTitle(qtText(layout::form1.caption));
    // The window has one size: the window manager offers no maximize, in the
    // title bar or in its menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(layout::pixels(layout::form1.clientWidth),
                 layout::pixels(layout::form1.clientHeight));
    build();
    orderFocus();

    text1LeftTwips = float(layout::controls[layout::indexOf("Text1")].rect.left);
    control<"Text1">()->setAutoFillBackground(true);

    connect(control<"Timer1">(), &QTimer::timeout, this,
            [this] { forward(&Events::Timer1_Timer); });
    connect(control<"Timer2">(), &QTimer::timeout, this,
            [this] { forward(&Events::Timer2_Timer); });
    connect(control<"Option1">(), &QRadioButton::clicked, this,
            [this] { forward(&Events::Option1_Click); });
    connect(control<"Option2">(), &QRadioButton::clicked, this,
            [this] { forward(&Events::Option2_Click); });
    connect(control<"Command1">(), &QPushButton::clicked, this,
            [this] { forward(&Events::Command1_Click); });
    connect(control<"Command2">(), &QPushButton::clicked, this,
            [this] { forward(&Events::Command2_Click); });

    // The timers count from load, so they start once the window is built:
    // building it takes several milliseconds (the first controls load their
    // fonts), which would otherwise make every tick come that much early.
    control<"Timer1">()->start();
    control<"Timer2">()->start();
}

// Every control of the layout table, in its order; labels lie on the
// window's own surface, beneath every other control.
void QtToolkit::build()
{
    std::vector<QWidget*> labels;
    std::vector<accessibility::Built> built;
    for (const layout::Control& spec : layout::controls) {
        const auto index = std::size_t(&spec - layout::controls.data());
        QWidget* container =
            spec.container.empty() ? this : static_cast<QWidget*>(control(spec.container));
        const QString text = qtText(spec.text);
        QWidget* widget = nullptr;
        switch (spec.kind) {
        case layout::Kind::Timer: {
            auto* timer = new QTimer(this);
            timer->setTimerType(Qt::PreciseTimer);
            timer->setObjectName(qtText(spec.name));
            timer->setInterval(spec.intervalMs);
            objects[index] = timer;
            continue;
        }
        case layout::Kind::PushButton: {
            auto* button = new QPushButton(text, container);
            // Enter presses the button that has the focus, as Space does.
            button->setAutoDefault(true);
            widget = button;
            break;
        }
        case layout::Kind::TextBox: {
            auto* box = new QLineEdit(text, container);
            if (spec.maxLength > 0) {
                box->setMaxLength(spec.maxLength);
            }
            widget = box;
            break;
        }
        case layout::Kind::GroupBox:
            widget = new QGroupBox(text, container);
            break;
        case layout::Kind::RadioButton:
            widget = new FittedRadioButton(text, container);
            break;
        case layout::Kind::Label:
            widget = new QLabel(text, container);
            labels.push_back(widget);
            break;
        case layout::Kind::StarArray: {
            // Painted by the window (paintEvent), sized to the glyph as a
            // label that fits its text would be; decoration, which a screen
            // reader does not read.
            starText = text;
            face = starFont(text.front());
            const QFontMetrics metrics(face, this);
            starSize = metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text).size();
            // Where the glyph puts ink, with a pixel to spare. A star is a
            // line high, taller than its glyph, and the top row's lines reach
            // into Text1: a star that lights up or goes out repaints only
            // its ink, not a strip of Text1 on every tick of the ring.
            inkBox = metrics.tightBoundingRect(text)
                         .translated(0, metrics.ascent())
                         .adjusted(-1, -1, 1, 1) &
                     QRect(QPoint(0, 0), starSize);
            for (Star& star : stars) {
                star.colour = qtColour(layout::starColour);
            }
            continue;
        }
        }
        widget->setObjectName(qtText(spec.name));
        widget->setGeometry(pixelRect(spec.rect));
        widget->setAccessibleName(spec.accessibleName.empty() ? text : qtText(spec.accessibleName));
        objects[index] = widget;
        built.push_back({&spec, widget});
    }
    for (QWidget* label : labels) {
        label->lower();
    }
    fitAll();
    accessibility::describe(built);
}

// In the table's order: a group before the controls in it, which take its
// font. The radio buttons of a group (the two animals) take the smaller of
// their fits, the larger size at which both are whole, so that they look
// alike.
void QtToolkit::fitAll()
{
    std::map<QWidget*, qreal> smallestInGroup;
    std::vector<QRadioButton*> radios;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        auto* widget = qobject_cast<QWidget*>(objects[k]);
        if (!widget) {
            continue;
        }
        fit(k);
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            radios.push_back(radio);
            const qreal size = radio->font().pointSizeF();
            const auto [group, first] = smallestInGroup.try_emplace(radio->parentWidget(), size);
            group->second = std::min(group->second, size);
        }
    }
    for (QRadioButton* radio : radios) {
        QFont font = radio->font();
        if (font.pointSizeF() > smallestInGroup.at(radio->parentWidget())) {
            font.setPointSizeF(smallestInGroup.at(radio->parentWidget()));
            radio->setFont(font);
        }
    }
}

// The control of the table at index fitted to what it shows: its text, or
// the widest that the quiz writes there (the count), clear of the controls
// stacked over it as laid out (the question's box over the end of
// "☆问题：→"). The laid-out places, not the present ones: the question
// drifts, and a control is fitted again as at the start.
void QtToolkit::fit(std::size_t index)
{
    auto* widget = static_cast<QWidget*>(objects[index]);
    const QPoint origin = pixelRect(layout::controls[index].rect).topLeft();
    FitFor also{{}, qtText(layout::controls[index].widestText)};
    const QList<QWidget*> siblings =
        widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype k = siblings.indexOf(widget) + 1; k < siblings.size(); ++k) {
        if (const layout::Control* over = layout::find(siblings[k]->objectName().toStdString())) {
            also.covered.push_back(pixelRect(over->rect).translated(-origin));
        }
    }
    fitText(*widget, also);
}

QRect QtToolkit::starRect(int index) const
{
    const layout::Spot& spot = layout::starRing.at(std::size_t(index));
    return QRect(QPoint(layout::pixels(spot.left), layout::pixels(spot.top)), starSize);
}

QRect QtToolkit::starInk(int index) const
{
    return inkBox.translated(starRect(index).topLeft());
}

// The window's own surface: its ground (Qt fills it) and, on it, every star
// that shows, in its colour, laid out as a label lays out its text. The
// controls are painted over it.
void QtToolkit::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setFont(face);
    for (int index = 0; index < layout::starCount; ++index) {
        const Star& star = stars[std::size_t(index)];
        if (star.visible && event->region().intersects(starInk(index))) {
            painter.setPen(star.colour);
            painter.drawText(starRect(index), Qt::AlignLeft | Qt::AlignVCenter, starText);
        }
    }
}

// Tab order by tab index; the focus starts at the first control that takes it.
void QtToolkit::orderFocus()
{
    std::vector<std::pair<int, QWidget*>> focusable; // tab index, control
    for (std::size_t k = 0; k < objects.size(); ++k) {
        auto* widget = qobject_cast<QWidget*>(objects[k]);
        if (widget && widget->focusPolicy() & Qt::TabFocus) {
            focusable.emplace_back(layout::controls[k].tabIndex, widget);
        }
    }
    std::ranges::sort(focusable, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t k = 1; k < focusable.size(); ++k) {
        setTabOrder(focusable[k - 1].second, focusable[k].second);
    }
    if (!focusable.empty()) {
        focusable.front().second->setFocus();
    }
}

QObject* QtToolkit::control(std::string_view name) const
{
    const layout::Control* spec = layout::find(name);
    return spec ? objects[std::size_t(spec - layout::controls.data())] : nullptr;
}

void QtToolkit::setEvents(Events& receiver)
{
    events = &receiver;
}

void QtToolkit::forward(void (Events::*handler)())
{
    if (events && !stopped) {
        (events->*handler)();
    }
}

void QtToolkit::setStarForeColour(int index, Colour colour)
{
    Star& star = stars.at(std::size_t(index));
    if (star.colour != qtColour(colour)) {
        star.colour = qtColour(colour);
        update(starInk(index));
    }
}

void QtToolkit::setStarVisible(int index, bool visible)
{
    Star& star = stars.at(std::size_t(index));
    if (star.visible != visible) {
        star.visible = visible;
        update(starInk(index));
    }
}

void QtToolkit::setLabel2Caption(const std::string& caption)
{
    control<"Label2">()->setText(qtText(caption));
}

std::string QtToolkit::label2Caption() const
{
    return control<"Label2">()->text().toStdString();
}

std::string QtToolkit::text2Text() const
{
    return control<"Text2">()->text().toStdString();
}

// The clock writes the same question every second. Written again, the box
// would drop its selection and move its caret, and a screen reader that
// hears the text come would read it out every second; only a new text is
// written. A new text in the box that has the keyboard focus is said to a
// screen reader as the window's news: it would not read it out itself.
void QtToolkit::setText1Text(const std::string& text)
{
    const QString written = qtText(text);
    if (control<"Text1">()->text() != written) {
        control<"Text1">()->setText(written);
        fit(layout::indexOf("Text1"));
        if (control<"Text1">()->hasFocus()) {
            accessibility::announce(this, written);
        }
    }
}

// The ground is ours, so the text on it is ours too: black, whatever the
// theme's text colour. The ground runs from cyan to white, on which black
// stands out at least 16:1; a dark theme's light text would not.
void QtToolkit::setText1BackColour(Colour colour)
{
    QPalette palette = control<"Text1">()->palette();
    palette.setColor(QPalette::Base, qtColour(colour));
    palette.setColor(QPalette::Text, Qt::black);
    control<"Text1">()->setPalette(palette);
}

float QtToolkit::text1Left() const
{
    return text1LeftTwips;
}

void QtToolkit::setText1Left(float left)
{
    text1LeftTwips = left;
    control<"Text1">()->move(layout::pixels(left), control<"Text1">()->y());
}

bool QtToolkit::option1Selected() const
{
    return control<"Option1">()->isChecked();
}

bool QtToolkit::option2Selected() const
{
    return control<"Option2">()->isChecked();
}

float QtToolkit::formOuterWidth() const
{
    return float(frameGeometry().width() * layout::twipsPerPixel);
}

void QtToolkit::setTimer2Interval(int ms)
{
    if (ms == 0) {
        control<"Timer2">()->stop();
    } else {
        control<"Timer2">()->start(ms);
    }
}

ButtonCode QtToolkit::showMessageBox(const std::string& text, const std::string& title)
{
    return askOkCancel(this, qtText(text), qtText(title));
}

void QtToolkit::endProgram()
{
    close();
}

// The window has one size and one place. Its flags keep maximize out of a
// window manager's title bar, but on Wayland, where Qt draws the title bar
// itself (GNOME), Qt 6.4's title bar offers maximize whatever the flags and
// the fixed size, and the compositor, asked, moves the window to the
// screen's corner; so a maximize is undone at once, and the compositor puts
// the window back where it was. The desktop's font or style, changed while
// the program runs, reaches the window as its own: every control is fitted
// again, as at the start.
void QtToolkit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitAll();
    }
    QWidget::changeEvent(event);
}

// The quiz's end and the window system's close alike, a box open or not.
void QtToolkit::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (stopped) {
        return;
    }
    stopped = true;
    control<"Timer1">()->stop();
    control<"Timer2">()->stop();
    emit finished();
}
