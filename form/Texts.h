// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Every text the quiz writes at run time.
#pragma once

#include <string_view>

namespace texts
{

// Form_Load writes this into Text1, and Timer2_Timer writes it again on every tick.
inline constexpr std::string_view question = "猪和驴赛跑，狗当裁判，谁会赢？";
inline constexpr std::string_view refereeMessage = "狗也正在纳闷谁会赢";
inline constexpr std::string_view markingTitle = "计算机判卷结果";
inline constexpr std::string_view pigMessage = "猪是这么想的，哈——哈——哈！";
inline constexpr std::string_view donkeyMessage = "驴是这么想的，哈——哈——哈！";
inline constexpr std::string_view farewellTitle = "再见啦";
// The macro lets about and exitText share one text, since exitText joins a prefix to it by
// adjacent literal concatenation.
#define QUIBBLEMOOR_ABOUT                                                                          \
    "本程序是Talvoren设计的。联通：Orlemead；邮编：Pellowin；热线：Dunsworry。鸣谢：高级顾问"      \
    "Keddowan！鸣谢：“Lintavor”组合成员Cressaly欣然命题！本程序纯属开玩笑，你确定不介意并欣然退出" \
    "？"
inline constexpr std::string_view about = QUIBBLEMOOR_ABOUT;
// The #undef that follows keeps the macro name from reaching any file that includes this header.
inline constexpr std::string_view exitText = "哈哈，开玩笑哦。" QUIBBLEMOOR_ABOUT;
#undef QUIBBLEMOOR_ABOUT

} // namespace texts
