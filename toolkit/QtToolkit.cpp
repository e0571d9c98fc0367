// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "QtToolkit.h"

#include "Accessibility.h"
#include "Events.h"
#include "FittedRadioButton.h"
#include "FittedText.h"
#include "Layout.h"
#include "OkCancelBox.h"
#include "QtColour.h"
#include "QtText.h"
#include "StarRing.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace
{

QRect pixelRect(const layout::Rect& r)
{
    return QRect(layout::pixels(r.left), layout::pixels(r.top), layout::pixels(r.width),
                 layout::pixels(r.height));
}

// What a control's text fits besides its control: the widest that the quiz
// writes there (the count), and the controls stacked over it as laid out
// (the question's box over the end of "☆问题：→"). The laid-out places, not
// the present ones: the question drifts, and a control is fitted again as
// at the start.
FitFor fitFor(const layout::Control& spec, const QWidget& widget)
{
    const QPoint origin = pixelRect(spec.rect).topLeft();
    FitFor also{{}, qtText(spec.widestText)};
    const QList<QWidget*> siblings =
        widget.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype k = siblings.indexOf(&widget) + 1; k < siblings.size(); ++k) {
        if (const layout::Control* over = layout::find(siblings[k]->objectName().toStdString())) {
            also.covered.push_back(pixelRect(over->rect).translated(-origin));
        }
    }
    return also;
}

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
        case layout::Kind::StarArray:
            // The window paints them; decoration, which a screen reader does
            // not read. Made in its place in the table, as every control:
            // its face loaded ahead of the controls' faces took some 180
            // more page faults before the first paint.
            ring.emplace(*this);
            continue;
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
    for (const accessibility::Built& control : built) {
        fitted.append({control.widget, fitFor(*control.spec, *control.widget)});
    }
    fitTexts(fitted);
    accessibility::describe(built);
}

// The window's own surface: its ground, which Qt fills, and the stars on it.
// The controls are painted over it.
void QtToolkit::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    ring->paint(painter, event->region());
}

// The focus goes in the table's tab order and starts at the first control
// that takes it.
void QtToolkit::orderFocus()
{
    QWidget* previous = nullptr;
    for (const std::size_t k : layout::inTabOrder) {
        auto* widget = qobject_cast<QWidget*>(objects[k]);
        if (!widget || !(widget->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        if (previous) {
            setTabOrder(previous, widget);
        } else {
            widget->setFocus();
        }
        previous = widget;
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
    if (ring->setColour(index, qtColour(colour))) {
        update(ring->ink(index));
    }
}

void QtToolkit::setStarVisible(int index, bool visible)
{
    if (ring->setVisible(index, visible)) {
        update(ring->ink(index));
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
        const auto text1 = std::ranges::find(fitted, control<"Text1">(), &Fitted::control);
        fitText(*text1->control, text1->also);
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
        fitTexts(fitted);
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
