// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "QtToolkit.h"

#include "Accessibility.h"
#include "Events.h"
#include "FittedIndicatorStyle.h"
#include "GroupBoxFrameStyle.h"
#include "Layout.h"
#include "OkCancelBox.h"
#include "QtText.h"
#include "StarLabel.h"
#include "StretchedPanelStyle.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QTimer>

#include <algorithm>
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

const layout::Control& starArray()
{
    return *std::ranges::find(layout::controls, layout::Kind::StarArray, &layout::Control::kind);
}

} // namespace

QtToolkit::QtToolkit(QWidget* parent) : QWidget(parent)
{
    accessibility::install();
    setWindowTitle(qtText(layout::form1.caption));
    // The window has one size: the window manager offers no maximize, in the
    // title bar or in its menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(layout::pixels(layout::form1.clientWidth),
                 layout::pixels(layout::form1.clientHeight));
    // The window's own face is loaded first, which builds Qt's font
    // database: one thread at a time may build it, or find and load a face,
    // and the controls want theirs before anything else. The stars' face is
    // then found, loaded and measured on the ring's thread while the
    // controls are built.
    QFontMetrics(font()).height();
    ring = std::make_unique<StarLabel::Ring>(qtText(starArray().text));
    build();
    orderFocus();

    label2 = control<"Label2">();
    text1 = control<"Text1">();
    text2 = control<"Text2">();
    option1 = control<"Option1">();
    option2 = control<"Option2">();
    timer1 = control<"Timer1">();
    timer2 = control<"Timer2">();
    text1LeftTwips = float(layout::controls[layout::indexOf("Text1")].rect.left);
    text1->setAutoFillBackground(true);
    // Repainted whole every second, with a new background colour.
    auto* text1Style = new StretchedPanelStyle;
    text1Style->setParent(this);
    text1->setStyle(text1Style);

    connect(timer1, &QTimer::timeout, this, [this] { forward(&Events::Timer1_Timer); });
    connect(timer2, &QTimer::timeout, this, [this] { forward(&Events::Timer2_Timer); });
    connect(option1, &QRadioButton::clicked, this, [this] { forward(&Events::Option1_Click); });
    connect(option2, &QRadioButton::clicked, this, [this] { forward(&Events::Option2_Click); });
    connect(control<"Command1">(), &QPushButton::clicked, this,
            [this] { forward(&Events::Command1_Click); });
    connect(control<"Command2">(), &QPushButton::clicked, this,
            [this] { forward(&Events::Command2_Click); });

    // The timers count from load, so they start once the window is built:
    // building it takes several milliseconds (the first controls load their
    // fonts), which would otherwise make every tick come that much early.
    timer1->start();
    timer2->start();
}

// Every control of the layout table, in its order; labels lie on the
// window's own surface, beneath every other control.
void QtToolkit::build()
{
    std::vector<QWidget*> labels;
    std::vector<accessibility::Built> built; // the stars are decoration
    GroupBoxFrameStyle* frameStyle = nullptr;
    auto* radioStyle = new FittedIndicatorStyle;
    radioStyle->setParent(this);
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
            // Its frame drawn without loading every image-format plugin.
            if (!frameStyle) {
                frameStyle = new GroupBoxFrameStyle;
                frameStyle->setParent(this);
            }
            widget->setStyle(frameStyle);
            break;
        case layout::Kind::RadioButton:
            widget = new QRadioButton(text, container);
            widget->setStyle(radioStyle);
            break;
        case layout::Kind::Label:
            widget = new QLabel(text, container);
            labels.push_back(widget);
            break;
        case layout::Kind::StarArray: {
            // Their font, size and mask come with their pictures, from the
            // ring, as the window is first shown (setVisible).
            for (int index = layout::starCount - 1; index >= 0; --index) {
                const layout::Spot& spot = layout::starRing[std::size_t(index)];
                auto* star = new StarLabel(text, container);
                star->setObjectName(QStringLiteral("%1(%2)").arg(qtText(spec.name)).arg(index));
                QPalette palette = star->palette();
                palette.setColor(QPalette::WindowText, qtColour(layout::starColour));
                star->setPalette(palette);
                star->move(layout::pixels(spot.left), layout::pixels(spot.top));
                stars[std::size_t(index)] = star;
                labels.push_back(star);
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
    accessibility::describe(built);
}

// A star's spare pixel can reach beneath a control next to it, which would
// then be repainted whenever the star goes out or lights up. Where no ink of
// the star lies beneath such a control, the control covers that part of the
// mask anyway: it is cut out. Text1 moves, so it keeps no cut.
void QtToolkit::trimStarMasks(const QRegion& ink)
{
    for (StarLabel* star : stars) {
        QRegion mask = star->mask();
        for (QObject* object : objects) {
            auto* control = qobject_cast<QWidget*>(object);
            if (!control || control == text1 || qobject_cast<QLabel*>(control) ||
                control->parentWidget() != this) {
                continue;
            }
            const QRect beneath = control->geometry().translated(-star->pos());
            if (!mask.intersects(beneath)) {
                continue;
            }
            if (!ink.intersects(beneath)) {
                mask -= beneath;
            }
        }
        star->setMask(mask);
    }
}

// The stars' pictures are made once their colours (Load gives them) and the
// screen's pixel ratio are known: when the window is first shown. Before it
// shows, the stars take their face, size and mask while hidden, which costs
// a good deal less than once they are on show, and the ring's thread draws
// their pictures while the window is polished and shown; they are taken as
// it shows, before its first paint.
void QtToolkit::setVisible(bool visible)
{
    if (visible && ring && !starsSetUp) {
        ring->fit({stars.begin(), stars.end()});
    }
    QWidget::setVisible(visible);
}

void QtToolkit::showEvent(QShowEvent* event)
{
    if (ring && !starsSetUp) {
        starsSetUp = true;
        trimStarMasks(ring->finish({stars.begin(), stars.end()}));
    }
    QWidget::showEvent(event);
}

// The ring's thread, done by now, is let go once the first frame is out.
void QtToolkit::paintEvent(QPaintEvent* event)
{
    if (ring && starsSetUp) {
        QMetaObject::invokeMethod(
            this, [this] { ring.reset(); }, Qt::QueuedConnection);
    }
    QWidget::paintEvent(event);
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
    QLabel* label = star(index);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, qtColour(colour));
    label->setPalette(palette);
}

void QtToolkit::setStarVisible(int index, bool visible)
{
    star(index)->setVisible(visible);
}

void QtToolkit::setLabel2Caption(const std::string& caption)
{
    label2->setText(QString::fromStdString(caption));
}

std::string QtToolkit::label2Caption() const
{
    return label2->text().toStdString();
}

std::string QtToolkit::text2Text() const
{
    return text2->text().toStdString();
}

// The clock writes the same question every second. Written again, the box
// would drop its selection and move its caret, and a screen reader that
// hears the text come would read it out every second; only a new text is
// written.
void QtToolkit::setText1Text(const std::string& text)
{
    const QString written = QString::fromStdString(text);
    if (text1->text() != written) {
        text1->setText(written);
    }
}

void QtToolkit::setText1BackColour(Colour colour)
{
    QPalette palette = text1->palette();
    palette.setColor(QPalette::Base, qtColour(colour));
    text1->setPalette(palette);
}

float QtToolkit::text1Left() const
{
    return text1LeftTwips;
}

void QtToolkit::setText1Left(float left)
{
    text1LeftTwips = left;
    text1->move(layout::pixels(left), text1->y());
}

bool QtToolkit::option1Selected() const
{
    return option1->isChecked();
}

bool QtToolkit::option2Selected() const
{
    return option2->isChecked();
}

float QtToolkit::formOuterWidth() const
{
    return float(frameGeometry().width() * layout::twipsPerPixel);
}

void QtToolkit::setTimer2Interval(int ms)
{
    if (ms == 0) {
        timer2->stop();
    } else {
        timer2->start(ms);
    }
}

ButtonCode QtToolkit::showMessageBox(const std::string& text, const std::string& title)
{
    return askOkCancel(this, QString::fromStdString(text), QString::fromStdString(title));
}

void QtToolkit::endProgram()
{
    close();
}

// The quiz's end and the window system's close alike, a box open or not.
void QtToolkit::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (stopped) {
        return;
    }
    stopped = true;
    timer1->stop();
    timer2->stop();
    emit finished();
}
