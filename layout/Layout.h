// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The one window and its controls as they stand before Load runs: a table of
// data from which the toolkit builds every control. Lengths are in twips,
// 1440 to the inch (15 to a pixel at 96 dots per inch).
#pragma once

#include "Colour.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace layout
{

enum class Kind { Timer, PushButton, TextBox, GroupBox, RadioButton, Label, StarArray };

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view container; // empty: the client area of the window
    Rect rect;                  // relative to the container
    std::string_view text;
    int tabIndex;                    // -1: none (timers; the stars take their element index)
    int intervalMs;                  // timers only; they run from load
    std::string_view accessibleName; // empty: the text, or the label's text, is the name
    std::string_view labelFor = {};  // labels: the control beside it that it names
    int maxLength = 0; // text boxes: the most characters it takes; 0: the toolkit's own
    // The widest text that the quiz writes into it, which its font fits: the
    // count's 20. Empty: its own text.
    std::string_view widestText = {};
};

struct Window {
    std::string_view caption;
    int clientWidth;
    int clientHeight;
};

inline constexpr Window form1{"Quibblemoor", 7185, 5355};

// In the order of creation.
inline constexpr std::array<Control, 13> controls{{
    {"Timer2", Kind::Timer, "", {}, "", -1, 1000, ""},
    {"Command2", Kind::PushButton, "", {5160, 3360, 1215, 495}, "退出", 39, 0, ""},
    {"Command1", Kind::PushButton, "", {5040, 2640, 1575, 375}, "Talvoren指令", 38, 0, ""},
    {"Text2", Kind::TextBox, "", {5040, 2040, 1215, 270}, "", 37, 0, "指令", "", 256},
    {"Frame1", Kind::GroupBox, "", {600, 2760, 4095, 855}, "☆请在20秒内做出选择：", 34, 0, ""},
    {"Option2", Kind::RadioButton, "Frame1", {1800, 360, 495, 180}, "驴", 36, 0, ""},
    {"Option1", Kind::RadioButton, "Frame1", {120, 360, 855, 255}, "猪", 35, 0, ""},
    {"Text1", Kind::TextBox, "", {1800, 720, 4215, 735}, "", 31, 0, "", "", 256},
    {"Timer1", Kind::Timer, "", {}, "", -1, 400, ""},
    {"Label4", Kind::Label, "", {600, 1440, 975, 255}, "开始计时：", 33, 0, "", "Label2"},
    {"Label3", Kind::Label, "", {720, 960, 1095, 375}, "☆问题：→", 32, 0, "", "Text1"},
    {"Label2", Kind::Label, "", {600, 2040, 855, 255}, "", 30, 0, "", "", 0, "20"},
    {"Label1", Kind::StarArray, "", {0, 0, 360, 360}, "★", -1, 0, ""},
}};

// The star ring: element i of Label1 stands at starRing[i], down the left
// side, along the bottom, up the right side and back along the top.
struct Spot {
    int left;
    int top;
};

inline constexpr int starCount = 30;

inline constexpr std::array<Spot, starCount> starRing{{
    {450, 420},   {240, 900},   {240, 1545},  {240, 2205},  {240, 2850},  {240, 3510},
    {240, 4155},  {435, 4650},  {1050, 4815}, {1830, 4815}, {2610, 4815}, {3390, 4815},
    {4170, 4815}, {4950, 4815}, {5730, 4815}, {6390, 4650}, {6600, 4155}, {6600, 3510},
    {6600, 2850}, {6600, 2205}, {6600, 1545}, {6600, 900},  {6375, 375},  {5610, 255},
    {4855, 240},  {4103, 240},  {3351, 240},  {2599, 240},  {1847, 240},  {1095, 240},
}};

// How every star is drawn.
struct StarFont {
    std::string_view family; // asked for first
    int pointSize;
    int weight;
    bool italic;
    bool underline;
    bool strikeOut;
    int charset;
};

inline constexpr StarFont starFont{"宋体", 18, 400, false, false, false, 134};
inline constexpr Colour starColour{255, 0, 0};

inline constexpr int twipsPerPixel = 15;

// Twips to device-independent pixels, rounded to nearest.
constexpr int pixels(double twips)
{
    const double px = twips / twipsPerPixel;
    return static_cast<int>(px < 0 ? px - 0.5 : px + 0.5);
}

// A control's place in the table. Evaluated while compiling, a name that is
// not in the table stops the build.
constexpr std::size_t indexOf(std::string_view name)
{
    for (std::size_t k = 0; k < controls.size(); ++k) {
        if (controls[k].name == name) {
            return k;
        }
    }
    throw std::invalid_argument("no control of that name in the layout table");
}

constexpr const Control* find(std::string_view name)
{
    for (const Control& c : controls) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

// A name of the table, checked while compiling: a function taking a
// ControlName, called with a name that the table lacks, does not build. The
// window looks its controls up by it, and the tests that drive the window
// from outside find them by it.
struct ControlName {
    consteval ControlName(const char* name) : index(indexOf(name)) {}
    constexpr const Control& control() const { return controls[index]; }
    std::size_t index;
};

// The window builds a control into its container by name: every container is
// a group box that the table creates before it.
static_assert([] {
    for (auto control = controls.begin(); control != controls.end(); ++control) {
        if (!control->container.empty() &&
            std::none_of(controls.begin(), control, [control](const Control& c) {
                return c.name == control->container && c.kind == Kind::GroupBox;
            })) {
            return false;
        }
    }
    return true;
}());

// A label names a control of its own container.
static_assert(std::ranges::all_of(controls, [](const Control& label) {
    return label.labelFor.empty() || std::ranges::any_of(controls, [&label](const Control& c) {
               return c.name == label.labelFor && c.container == label.container;
           });
}));

// The table's indexes in the order of their tab indexes: the keyboard's
// focus goes this way, and a screen reader reads the window so.
inline constexpr std::array<std::size_t, controls.size()> inTabOrder = [] {
    std::array<std::size_t, controls.size()> order{};
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = k;
    }
    std::ranges::sort(order, {}, [](std::size_t k) { return std::pair(controls[k].tabIndex, k); });
    return order;
}();

} // namespace layout
