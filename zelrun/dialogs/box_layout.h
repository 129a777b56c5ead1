// The geometry of a message box, computed from the sizes of its parts: where
// the icon, the message and every button go, and the client size. Kept apart
// from building the form so that the rules can be read (and tested) as rules.
#pragma once

#include <vector>

#include "platform/gui/geometry.h"
#include "platform/sys/export.h"

namespace zel {

// The box's left and top margin when it has no icon, and the height the
// message is centred against then.
constexpr int kNoIconMargin = 18;
constexpr int kNoIconHeight = 32;
// Icons this small (in either direction) move this far in and leave more room.
constexpr int kSmallIconSide = 16;
constexpr int kSmallIconShift = 8;
constexpr int kSmallIconTextGap = 16;
// Icons are placed half their size plus this from the corner.
constexpr int kIconCornerGap = 2;
// Buttons stand this far left of the row start.
constexpr int kButtonRowIndent = 20;
// No button starts nearer than this to the client area's left edge (it would
// otherwise leave the box when there is no icon).
constexpr int kButtonMinLeft = 18;
// The row widths of the button grid by button count.
constexpr int kRowOfThreeMax = 9;  // up to nine buttons, three to a row
constexpr int kRowOfTwoCount = 4;  // four buttons, two to a row
constexpr int kRowOfFour = 4;      // ten or more, four to a row

struct ZEL_EXPORT MessageBoxParts {
  zp::Size icon;            // {0, 0}: no icon or picture
  zp::Size label;           // the message label, sized to its text
  zp::Size button;          // the first button, after the size settings
  int defaultButtonHeight;  // the toolkit's, before the size settings
  int buttonCount;
};

struct ZEL_EXPORT MessageBoxGeometry {
  zp::Point icon;
  zp::Point label;
  std::vector<zp::Point> buttons;
  zp::Size client;
};

ZEL_EXPORT MessageBoxGeometry layOutMessageBox(const MessageBoxParts& parts);

// How many buttons a row of the grid holds.
ZEL_EXPORT int buttonsPerRow(int buttonCount);

}  // namespace zel
