// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The real window: builds every control from the layout table, answers the
// quiz's setters and getters, and forwards the controls' events to it.
#pragma once

#include "StarLabel.h"
#include "Toolkit.h"

#include <QWidget>

#include <array>
#include <map>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

class QtToolkit : public QWidget, public Toolkit
{
    Q_OBJECT

public:
    explicit QtToolkit(QWidget* parent = nullptr);

    void setEvents(Events& events) override;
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

    // A control by its layout name; the stars are star(index).
    QObject* control(std::string_view name) const;
    QLabel* star(int index) const { return stars.at(static_cast<std::size_t>(index)); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void orderFocus();
    void trimStarMasks();
    void stop();
    void forward(void (Events::*handler)());

    Events* events = nullptr;
    bool stopped = false;
    std::map<std::string, QObject*, std::less<>> controls;
    std::array<StarLabel*, 30> stars{};
    QLabel* label2 = nullptr;
    QLineEdit* text1 = nullptr;
    QLineEdit* text2 = nullptr;
    QRadioButton* option1 = nullptr;
    QRadioButton* option2 = nullptr;
    QTimer* timer1 = nullptr;
    QTimer* timer2 = nullptr;
    float text1LeftTwips = 0;
};
