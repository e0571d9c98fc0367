// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "RecordingToolkit.h"

#include "Events.h"
#include "Layout.h"

#include <algorithm>

// Text1's left and Timer2's interval start as the layout gives them, the outer width as the form's
// client width; every star starts in the layout's star colour and visible.
RecordingToolkit::RecordingToolkit()
    : text1LeftTwips(float(layout::find("Text1")->rect.left)),
      outerWidth(float(layout::form1.clientWidth)),
      timer2Interval(layout::find("Timer2")->intervalMs)
{
    starColour.fill(layout::starColour);
    starVisible.fill(true);
}

void RecordingToolkit::fire(Event event)
{
    // Nothing is delivered before setEvents has given a receiver, or once endProgram has set
    // ended, so events fired after the program ends leave no calls.
    if (!events || ended) {
        return;
    }
    switch (event) {
    case Event::Load:
        events->Form_Load();
        break;
    case Event::Timer1:
        events->Timer1_Timer();
        break;
    case Event::Timer2:
        // An interval of 0 is a stopped clock: after setTimer2Interval(0), Timer2 ticks reach the
        // form no more until the interval is set again.
        if (timer2Interval != 0) {
            events->Timer2_Timer();
        }
        break;
    case Event::Option1Click:
        // The selection changes before the handler runs, so option1Selected reads true and
        // option2Selected false inside Option1_Click.
        option1 = true;
        option2 = false;
        events->Option1_Click();
        break;
    case Event::Option2Click:
        option2 = true;
        option1 = false;
        events->Option2_Click();
        break;
    case Event::Command1Click:
        events->Command1_Click();
        break;
    case Event::Command2Click:
        events->Command2_Click();
        break;
    }
}

std::vector<RecordingToolkit::Call> RecordingToolkit::callsOf(Op op) const
{
    std::vector<Call> found;
    // Keeps the recorded order, so index 0 is the earliest call of that kind.
    std::ranges::copy_if(calls, std::back_inserter(found),
                         [op](const Call& c) { return c.op == op; });
    return found;
}

int RecordingToolkit::visibleStarCount() const
{
    return int(std::ranges::count(starVisible, true));
}

void RecordingToolkit::setEvents(Events& receiver)
{
    events = &receiver;
}

void RecordingToolkit::setStarForeColour(int index, Colour colour)
{
    // The call is recorded before at() checks the index, so an index outside starCount is still in
    // calls when std::out_of_range is thrown.
    calls.push_back({.op = Op::SetStarForeColour, .index = index, .colour = colour});
    starColour.at(std::size_t(index)) = colour;
}

void RecordingToolkit::setStarVisible(int index, bool visible)
{
    calls.push_back({.op = Op::SetStarVisible, .index = index, .flag = visible});
    starVisible.at(std::size_t(index)) = visible;
}

void RecordingToolkit::setLabel2Caption(const std::string& caption)
{
    calls.push_back({.op = Op::SetLabel2Caption, .text = caption});
    label2 = caption;
}

std::string RecordingToolkit::label2Caption() const
{
    // Getters record the value they return, which is why calls is mutable in these const methods.
    calls.push_back({.op = Op::GetLabel2Caption, .text = label2});
    return label2;
}

std::string RecordingToolkit::text2Text() const
{
    calls.push_back({.op = Op::GetText2Text, .text = text2});
    return text2;
}

void RecordingToolkit::setText1Text(const std::string& text)
{
    calls.push_back({.op = Op::SetText1Text, .text = text});
    text1 = text;
}

void RecordingToolkit::setText1BackColour(Colour colour)
{
    calls.push_back({.op = Op::SetText1BackColour, .colour = colour});
    text1Back = colour;
}

float RecordingToolkit::text1Left() const
{
    calls.push_back({.op = Op::GetText1Left, .value = text1LeftTwips});
    return text1LeftTwips;
}

void RecordingToolkit::setText1Left(float left)
{
    calls.push_back({.op = Op::SetText1Left, .value = left});
    text1LeftTwips = left;
}

bool RecordingToolkit::option1Selected() const
{
    calls.push_back({.op = Op::GetOption1Selected, .flag = option1});
    return option1;
}

bool RecordingToolkit::option2Selected() const
{
    calls.push_back({.op = Op::GetOption2Selected, .flag = option2});
    return option2;
}

float RecordingToolkit::formOuterWidth() const
{
    calls.push_back({.op = Op::GetFormOuterWidth, .value = outerWidth});
    return outerWidth;
}

void RecordingToolkit::setTimer2Interval(int ms)
{
    calls.push_back({.op = Op::SetTimer2Interval, .value = double(ms)});
    timer2Interval = ms;
}

ButtonCode RecordingToolkit::showMessageBox(const std::string& text, const std::string& title)
{
    // Scripted answers are used front first, one per box; with the deque empty the box answers OK.
    ButtonCode answer = OK;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    calls.push_back(
        {.op = Op::ShowMessageBox, .value = double(answer), .text = text, .title = title});
    if (whileBoxOpen) {
        whileBoxOpen();
    }
    return answer;
}

void RecordingToolkit::endProgram()
{
    calls.push_back({.op = Op::EndProgram});
    // From here fire delivers nothing, though setters called directly still record.
    ended = true;
}
