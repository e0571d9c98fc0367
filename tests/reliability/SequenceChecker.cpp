// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "SequenceChecker.h"

#include "StepGenerator.h"
#include "StopCode.h"
#include "Texts.h"

#include <string_view>

using Event = RecordingToolkit::Event;

// generator may be null. In that case boxes replay whatever whileOpen ticks the steps already
// carry.
SequenceChecker::SequenceChecker(StepGenerator* generator, ExtraCheck extra)
    : generator(generator), extra(std::move(extra))
{
    newProgram();
}

// Returns false once any failure has been recorded, whether by this step or an earlier one.
bool SequenceChecker::deliver(Step& step)
{
    deliverAt(step, 0);
    return failed.empty();
}

// Stops at the first failing step, leaving the rest undelivered.
bool SequenceChecker::replay(std::vector<Step>& steps)
{
    for (Step& step : steps) {
        if (!deliver(step)) {
            return false;
        }
    }
    return true;
}

SequenceChecker::State SequenceChecker::state() const
{
    // The aggregate's order must follow the order of State's fields.
    return {
        form->x,       form->y,         form->starStep(),     form->loopIndex(),    view->label2,
        view->text1,   view->text1Back, view->text1LeftTwips, view->timer2Interval, view->option1,
        view->option2, view->ended,     view->starVisible};
}

void SequenceChecker::newProgram()
{
    // Form1 is constructed on *view, so the old form is dropped before its view is replaced.
    form.reset();
    view = std::make_unique<RecordingToolkit>();
    form = std::make_unique<Form1>(*view);
    view->whileBoxOpen = [this] { boxOpen(); };
    frozen.reset();
    // A fresh program has not ticked the ring yet, so a star step of 0 is allowed again.
    ringTicked = false;
}

// Depth 0 is a step from the sequence. Deeper steps are ticks delivered while a box opened at the
// depth above waits for its answer.
void SequenceChecker::deliverAt(Step& step, int depth)
{
    // After the first failure every step does nothing, so the state stays as the failure message
    // reports it.
    if (!failed.empty()) {
        return;
    }
    ++count;
    if (depth > 0) {
        ++counted.ticksUnderBoxes;
    }
    // Load rebuilds the program and is checked here alone, because check has no meaningful before
    // state for it.
    if (step.event == Event::Load) {
        ++counted.programs;
        newProgram();
        view->fire(Event::Load);
        if (view->visibleStarCount() != 30) {
            fail(step, "not every star is visible after Load");
        }
        return;
    }

    const State before = state();
    // Cleared so that boxOpen's calls.back() is a call made by this step.
    view->calls.clear();
    if (step.event == Event::Command1Click) {
        view->text2 = step.text2;
    }
    // Every box this step opens receives the step's single answer.
    view->answers = {step.answer};
    if (opened.size() <= std::size_t(depth)) {
        opened.resize(std::size_t(depth) + 1);
    }
    opened[std::size_t(depth)].clear();
    active.push_back(&step);
    view->fire(step.event);
    active.pop_back();
    // The list is taken out before check so the level is empty for the next step at this depth.
    const std::vector<Box> boxes = std::move(opened[std::size_t(depth)]);
    check(step, before, boxes);
}

// A box has just opened: note it, then let time pass while it stays open.
void SequenceChecker::boxOpen()
{
    const RecordingToolkit::Call& call = view->calls.back();
    // The step whose fire is still running is on top of active, and its index is the box's depth.
    const std::size_t depth = active.size() - 1;
    opened[depth].push_back(
        {call.text, call.title, ButtonCode(int(call.value)), form->x, view->label2});
    ++counted.boxes;
    counted.refereeBoxes += call.text == texts::refereeMessage ? 1 : 0;
    counted.nestedBoxes += depth > 0 ? 1 : 0;
    Step& owner = *active.back();
    // Ticks are drawn only for a step's first box. Any later box of the same step replays them,
    // and so does a replay of the sequence.
    if (generator && opened[depth].size() == 1) {
        owner.whileOpen = generator->whileBoxOpen(int(depth) + 1);
    }
    // Each tick is itself delivered one level deeper, so a tick that opens a box nests again.
    for (Step& tick : owner.whileOpen) {
        deliverAt(tick, int(depth) + 1);
    }
}

void SequenceChecker::check(const Step& step, const State& before, const std::vector<Box>& boxes)
{
    const State after = state();
    if (before.ended) {
        // A step of a shortened sequence may come after the exit: the
        // stand-in delivers nothing then, as the window does.
        return;
    }

    // One box with this text and title, its answer in x.
    const auto answered = [&](std::string_view text, std::string_view title) {
        if (boxes.size() != 1 || boxes[0].text != text || boxes[0].title != title) {
            fail(step, std::to_string(boxes.size()) + " boxes opened instead of the one expected");
        } else if (after.x != boxes[0].answer) {
            fail(step, "the box's answer did not land in x: x = " + std::to_string(after.x));
        }
    };

    switch (step.event) {
    case Event::Load:
        break;
    // Every tick must show exactly 10 stars of a single colour and advance n, wrapping 30 to 1.
    // From 0, n also goes to 1.
    case Event::Timer1: {
        ringTicked = true;
        int visible = 0;
        std::optional<Colour> colour;
        bool oneColour = true;
        for (std::size_t k = 0; k < 30; ++k) {
            if (view->starVisible[k]) {
                ++visible;
                oneColour = oneColour && (!colour || *colour == view->starColour[k]);
                colour = view->starColour[k];
            }
        }
        if (visible != 10 || !oneColour) {
            fail(step, std::to_string(visible) + " stars visible after a Timer1 tick" +
                           (oneColour ? "" : ", not all of one colour"));
        }
        if (after.n != before.n % 30 + 1) {
            fail(step, "the star step went from " + std::to_string(before.n) + " to " +
                           std::to_string(after.n));
        }
        if (!boxes.empty()) {
            fail(step, "a box opened on a Timer1 tick");
        }
        break;
    }
    case Event::Timer2:
        // An interval of 0 means the clock is stopped, so the whole state must stay as it was.
        if (before.timer2Interval == 0) {
            if (!(after == before) || !boxes.empty()) {
                fail(step, "the stopped clock ticked");
            }
        } else if (before.x + 1LL == 20) {
            answered(texts::refereeMessage, texts::markingTitle);
            if (boxes.size() == 1 && (boxes[0].label2 != "20" || boxes[0].x != 20)) {
                fail(step, "the referee's box came while Label2 showed \"" + boxes[0].label2 +
                               "\" and x was " + std::to_string(boxes[0].x));
            }
        } else {
            if (!boxes.empty()) {
                fail(step, "a box came at the count of " + std::to_string(before.x + 1LL));
            }
            if (after.x != before.x + 1 || after.label2 != std::to_string(after.x)) {
                fail(step, "after a tick Label2 shows \"" + after.label2 + "\" but x is " +
                               std::to_string(after.x));
            }
            // y steps by 10 modulo 255, so 250 goes to 5.
            if (after.y != (before.y + 10) % 255) {
                fail(step,
                     "y went from " + std::to_string(before.y) + " to " + std::to_string(after.y));
            }
        }
        break;
    case Event::Option1Click:
    case Event::Option2Click: {
        const bool pig = step.event == Event::Option1Click;
        answered(pig ? texts::pigMessage : texts::donkeyMessage, texts::markingTitle);
        if (after.option1 != pig || after.option2 == pig) {
            fail(step, "the radio buttons do not show the pick");
        }
        break;
    }
    case Event::Command1Click:
        // The stop code must set the interval to 0 without opening a box or touching x.
        if (step.text2 == stopCode) {
            if (!boxes.empty() || after.timer2Interval != 0 || after.x != before.x) {
                fail(step, "the stop code did not stop the clock silently");
            }
        } else {
            answered(texts::about, texts::farewellTitle);
            if (after.timer2Interval != before.timer2Interval) {
                fail(step, "the clock's interval changed without the stop code");
            }
        }
        break;
    case Event::Command2Click:
        answered(texts::exitText, texts::farewellTitle);
        ++counted.exits;
        if (!after.ended) {
            fail(step, "the program did not end after the exit box");
        }
        break;
    }

    // n stays 0 until this program's first Timer1 tick, and then lies between 1 and 30.
    if (after.n < (ringTicked ? 1 : 0) || after.n > 30) {
        fail(step, "the star step n is " + std::to_string(after.n));
    }
    if (after.i < 0 || after.i > 30) {
        fail(step, "the loop index i is " + std::to_string(after.i));
    }
    if (after.y < 0 || after.y > 254) {
        fail(step, "y is " + std::to_string(after.y));
    }
    if (after.text1Left < 0 || after.text1Left > view->outerWidth) {
        fail(step, "Text1 stands at " + std::to_string(after.text1Left));
    }
    if (before.timer2Interval == 0 && after.timer2Interval != 0) {
        fail(step, "the stopped clock started again");
    }
    // Once the clock is stopped, Label2, Text1's text, colour and position, and y must stay as
    // they were at the stop.
    if (frozen && (after.label2 != frozen->label2 || after.text1 != frozen->text1 ||
                   after.text1Back != frozen->text1Back || after.text1Left != frozen->text1Left ||
                   after.y != frozen->y)) {
        fail(step, "the stopped clock moved");
    }
    // The first stopped state is recorded once per program.
    if (!frozen && after.timer2Interval == 0) {
        ++counted.stoppedClocks;
        frozen = after;
    }
    if (extra) {
        if (const std::string wrong = extra(*view, *form); !wrong.empty()) {
            fail(step, wrong);
        }
    }
}

void SequenceChecker::fail(const Step& step, const std::string& what)
{
    // Only the first failure is kept. Its message carries the event number and the state left
    // behind.
    if (!failed.empty()) {
        return;
    }
    failed = what + "\n  at event " + std::to_string(count) + ": " + describe(step) +
             "\n  then x = " + std::to_string(form->x) + ", y = " + std::to_string(form->y) +
             ", n = " + std::to_string(form->starStep()) +
             ", i = " + std::to_string(form->loopIndex()) + ", Label2 \"" + view->label2 +
             "\", Timer2 interval " + std::to_string(view->timer2Interval) +
             (view->ended ? ", ended" : "");
}
