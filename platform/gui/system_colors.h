// System colours: top-bit colour values resolved through a table that holds
// the classic desktop's standard scheme. The table can be changed at run time
// (a host theme, or a test), and resetSystemColors brings the defaults back.
#pragma once

#include "platform/gui/color.h"
#include "platform/sys/export.h"

namespace zp {

constexpr Color systemColorFlag = 0x80000000;
constexpr Color systemColor(uint8_t index) { return systemColorFlag | index; }
constexpr bool isSystemColor(Color c) { return (c & systemColorFlag) != 0; }

// ORDER SYSCOLORS: the index of each name is its slot in the table of system_colors.cpp.
constexpr Color clScrollBar = systemColor(0);
constexpr Color clBackground = systemColor(1);  // the desktop
constexpr Color clActiveCaption = systemColor(2);
constexpr Color clInactiveCaption = systemColor(3);
constexpr Color clMenu = systemColor(4);
constexpr Color clWindow = systemColor(5);
constexpr Color clWindowFrame = systemColor(6);
constexpr Color clMenuText = systemColor(7);
constexpr Color clWindowText = systemColor(8);
constexpr Color clCaptionText = systemColor(9);
constexpr Color clActiveBorder = systemColor(10);
constexpr Color clInactiveBorder = systemColor(11);
constexpr Color clAppWorkSpace = systemColor(12);
constexpr Color clHighlight = systemColor(13);
constexpr Color clHighlightText = systemColor(14);
constexpr Color clBtnFace = systemColor(15);
constexpr Color clBtnShadow = systemColor(16);
constexpr Color clGrayText = systemColor(17);
constexpr Color clBtnText = systemColor(18);
constexpr Color clInactiveCaptionText = systemColor(19);
constexpr Color clBtnHighlight = systemColor(20);
constexpr Color cl3DDkShadow = systemColor(21);
constexpr Color cl3DLight = systemColor(22);
constexpr Color clInfoText = systemColor(23);
constexpr Color clInfoBk = systemColor(24);  // tooltip background
constexpr Color clHotLight = systemColor(26);
constexpr Color clGradientActiveCaption = systemColor(27);
constexpr Color clGradientInactiveCaption = systemColor(28);
constexpr int systemColorCount = 29;

// The plain colour of system colour `index`, or black for an index past the table.
ZEL_EXPORT Color systemColorValue(int index);
// Replaces one entry; indexes past the table are ignored.
ZEL_EXPORT void setSystemColorValue(int index, Color value);
ZEL_EXPORT void resetSystemColors();
// The name of a system colour ("clBtnFace"), or nullptr for an unnamed slot.
ZEL_EXPORT const char* systemColorName(int index);

}  // namespace zp
