// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The real window: builds every control from the layout table, answers the
// quiz's setters and getters, and forwards the controls' events to it. The
// stars are no controls: the window paints them on its own surface, beneath
// every control. When the quiz ends the program or the window system closes
// the window, it stops and says so once (finished); what happens then is up
// to the program.
#pragma once

#include "FittedText.h"
#include "Layout.h"
#include "StarRing.h"
#include "Toolkit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The Qt class that the window builds for each kind of control. The star
// array has none: the window paints its elements.
template <layout::Kind> struct QtClassOf;
template <> struct QtClassOf<layout::Kind::Timer> {
    using type = QTimer;
};
template <> struct QtClassOf<layout::Kind::PushButton> {
    using type = QPushButton;
};
template <> struct QtClassOf<layout::Kind::TextBox> {
    using type = QLineEdit;
};
template <> struct QtClassOf<layout::Kind::GroupBox> {
    using type = QGroupBox;
};
template <> struct QtClassOf<layout::Kind::RadioButton> {
    using type = QRadioButton;
};
template <> struct QtClassOf<layout::Kind::Label> {
    using type = QLabel;
};

class QtToolkit : public QWidget, public Toolkit
{
    Q_OBJECT

public:
    explicit QtToolkit(QWidget* parent = nullptr);

    void setEvents(Events& events) override;
    // For a quiz that goes before its window: no event reaches it any more.
    void forgetEvents() { events = nullptr; }
    void setStarForeColour(int index, Colour colour) override;
    void setStarVisible(int index, bool visible) override;
    void setLabel2Caption(const std::string& caption) override;
    std::string label2Caption() const override;
    std::string text2Text() const override;
    void setText1Text(const std::string& text) override;
    void setText1BackColour(Colour colour) override;
    float text1Left() const override;
    void setText1Left(float left) override;
    bool option1Selected() const override;
    bool option2Selected() const override;
    float formOuterWidth() const override;
    void setTimer2Interval(int ms) override;
    ButtonCode showMessageBox(const std::string& text, const std::string& title) override;
    void endProgram() override;

    // A control by its layout name, of the class its kind makes:
    // control<"Label2">() with a name the table lacks does not build.
    template <layout::ControlName name> auto* control() const
    {
        using Class = typename QtClassOf<layout::controls[name.index].kind>::type;
        return static_cast<Class*>(objects[name.index]);
    }
    // The same for a name known only at run time (tests that go through the
    // table); null for a name the table lacks.
    QObject* control(std::string_view name) const;

    // The stars as the window paints them.
    const StarRing& stars() const { return *ring; }

signals:
    // The window has closed and its clocks have stopped; no event reaches the
    // quiz any more.
    void finished();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void orderFocus();
    void forward(void (Events::*handler)());

    Events* events = nullptr;
    bool stopped = false;
    // The table's controls in its order; the star array's entry stays null.
    std::array<QObject*, layout::controls.size()> objects{};
    // Every control with a text, fitted at the start and again when the
    // desktop's font or style changes.
    QList<Fitted> fitted;
    std::optional<StarRing> ring; // made with the table's star array
    float text1LeftTwips = 0;
};
