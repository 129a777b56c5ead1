// Key codes and shift states of keyboard and mouse events, with the values
// of the classic desktop (so handlers written against them read the same).
#pragma once

#include <cstdint>

namespace zp {

using KeyCode = uint16_t;

constexpr KeyCode vkBack = 8;
constexpr KeyCode vkTab = 9;
constexpr KeyCode vkReturn = 13;
constexpr KeyCode vkShift = 16;
constexpr KeyCode vkControl = 17;
constexpr KeyCode vkMenu = 18;  // Alt
constexpr KeyCode vkEscape = 27;
constexpr KeyCode vkSpace = 32;
constexpr KeyCode vkPrior = 33;  // Page Up
constexpr KeyCode vkNext = 34;   // Page Down
constexpr KeyCode vkEnd = 35;
constexpr KeyCode vkHome = 36;
constexpr KeyCode vkLeft = 37;
constexpr KeyCode vkUp = 38;
constexpr KeyCode vkRight = 39;
constexpr KeyCode vkDown = 40;
constexpr KeyCode vkDelete = 46;
constexpr KeyCode vkF4 = 115;

using ShiftState = uint8_t;
constexpr ShiftState ssShift = 1;
constexpr ShiftState ssAlt = 2;
constexpr ShiftState ssCtrl = 4;
constexpr ShiftState ssLeft = 8;
constexpr ShiftState ssRight = 16;
constexpr ShiftState ssMiddle = 32;

enum class MouseButton : uint8_t { Left, Right, Middle };

}  // namespace zp
