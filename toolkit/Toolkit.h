// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Everything the quiz may do to its window: setters and getters, no logic.
// Texts are UTF-8; lengths are in twips.
#pragma once

#include "Colour.h"

#include <string>

class Events;

// The answer of a message box.
enum ButtonCode : int { OK = 1, Cancel = 2 };

class Toolkit
{
public:
    virtual ~Toolkit() = default;

    // Where the window sends its events.
    virtual void setEvents(Events& events) = 0;

    // Label1, elements 0-29.
    virtual void setStarForeColour(int index, Colour colour) = 0;
    virtual void setStarVisible(int index, bool visible) = 0;

    virtual void setLabel2Caption(const std::string& caption) = 0;
    virtual std::string label2Caption() const = 0;

    virtual std::string text2Text() const = 0;

    virtual void setText1Text(const std::string& text) = 0;
    virtual void setText1BackColour(Colour colour) = 0;
    // The left edge within the client area, as last set, even off the window.
    virtual float text1Left() const = 0;
    virtual void setText1Left(float left) = 0;

    virtual bool option1Selected() const = 0;
    virtual bool option2Selected() const = 0;

    // The window's full width, frame included.
    virtual float formOuterWidth() const = 0;

    // 0 stops the timer.
    virtual void setTimer2Interval(int ms) = 0;

    // Modal over the window; OK is the default, Escape and the close button
    // answer Cancel.
    virtual ButtonCode showMessageBox(const std::string& text, const std::string& title) = 0;

    // Closes the window and stops both timers at once; no handler runs after.
    virtual void endProgram() = 0;
};
