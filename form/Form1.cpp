// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Form1.h"

#include "StopCode.h"
#include "Texts.h"
#include "Toolkit.h"

#include <charconv>
#include <string>

namespace
{

constexpr Colour red{255, 0, 0};
constexpr Colour green{0, 255, 0};
constexpr Colour yellow{255, 255, 0};

// The number a caption starts with; 0 when it starts with none.
long long numericValue(const std::string& caption)
{
    long long value = 0;
    std::from_chars(caption.data(), caption.data() + caption.size(), value);
    return value;
}

} // namespace

Form1::Form1(Toolkit& view) : view(view)
{
    view.setEvents(*this);
}

void Form1::Form_Load()
{
    n = 0;
    i = 0;
    for (i = 0; i <= 9; i++) {
        view.setStarForeColour(3 * i, red);
        view.setStarForeColour(3 * i + 1, green);
        view.setStarForeColour(3 * i + 2, yellow);
    }
    // The question stands in its box when the window opens, where a screen
    // reader reads it with the box; the clock only writes it again.
    view.setText1Text(std::string(texts::question));
}

// The ring: hide every star, then light one colour group.
void Form1::Timer1_Timer()
{
    if (n == 30) {
        n = 0;
    }
    i = 0;
    n++;
    for (i = 0; i <= 29; i++) {
        view.setStarVisible(i, false);
    }
    const int group = n % 3;
    for (i = 0; i <= 9; i++) {
        if (group == 1) {
            view.setStarVisible(3 * i, true);
        }
        if (group == 2) {
            view.setStarVisible(3 * i + 1, true);
        }
        if (group == 0) {
            view.setStarVisible(3 * i + 2, true);
        }
    }
}

// The race clock.
void Form1::Timer2_Timer()
{
    x = x + 1;
    view.setLabel2Caption(std::to_string(x));
    y = (y + 10) % 255;
    view.setText1BackColour({y, 255, 255});
    view.setText1Text(std::string(texts::question));
    view.setText1Left(view.text1Left() - 20);
    if (view.text1Left() < 0) {
        view.setText1Left(view.formOuterWidth());
    }
    // Both halves of the test are read in full, each with its own caption.
    const bool twenty = numericValue(view.label2Caption()) == 20;
    const bool noPig = !view.option1Selected();
    const bool twentyAgain = numericValue(view.label2Caption()) == 20;
    const bool noDonkey = !view.option2Selected();
    if ((twenty && noPig) || (twentyAgain && noDonkey)) {
        x = view.showMessageBox(std::string(texts::refereeMessage),
                                std::string(texts::markingTitle));
    }
}

void Form1::Option1_Click()
{
    x = view.showMessageBox(std::string(texts::pigMessage), std::string(texts::markingTitle));
}

void Form1::Option2_Click()
{
    x = view.showMessageBox(std::string(texts::donkeyMessage), std::string(texts::markingTitle));
}

void Form1::Command1_Click()
{
    if (view.text2Text() == stopCode) {
        view.setTimer2Interval(0);
    } else {
        x = view.showMessageBox(std::string(texts::about), std::string(texts::farewellTitle));
    }
}

void Form1::Command2_Click()
{
    x = view.showMessageBox(std::string(texts::exitText), std::string(texts::farewellTitle));
    view.endProgram();
}
