#include "zelrun/dialogs/box_layout.h"

#include <algorithm>

namespace zel {

namespace {

struct TextOrigin {
  zp::Point icon;
  int x0;
  int y0;
  int iconHeight;  // what the message is centred against
};

TextOrigin placeIcon(zp::Size icon) {
  if (icon.cx <= 0 || icon.cy <= 0) return {{0, 0}, kNoIconMargin, kNoIconMargin, kNoIconHeight};
  TextOrigin o{{icon.cx / 2 + kIconCornerGap, icon.cy / 2 + kIconCornerGap}, 0, 0, icon.cy};
  o.x0 = o.icon.x + icon.cx + icon.cx / 2;
  o.y0 = o.icon.y;
  if (icon.cx <= kSmallIconSide) {
    o.icon.x += kSmallIconShift;
    o.x0 += kSmallIconTextGap;
  }
  if (icon.cy <= kSmallIconSide) {
    o.icon.y += kSmallIconShift;
    o.y0 += kSmallIconShift;
  }
  return o;
}

// The first row's start: the buttons are centred under the text when the
// text is wider than the row (by the box's own measure of a row).
int rowStart(int x0, int textRight, int count, int width, int gap) {
  struct Row {
    int buttons;     // buttons the measure counts
    int gaps;        // gaps it counts when testing the width
    int shiftGaps;   // gaps it subtracts when centring
  };
  Row row;
  if (count == 1) row = {1, 1, 0};
  else if (count == 2 || count == kRowOfTwoCount) row = {2, 2, 1};
  else if (count <= kRowOfThreeMax) row = {3, 3, 3};
  else row = {kRowOfFour, kRowOfFour, kRowOfFour};
  int x = x0;
  if (row.buttons * width + row.gaps * gap < textRight) {
    x = (x + textRight - row.buttons * width - row.shiftGaps * gap) / 2;
  }
  return std::max(x, kButtonMinLeft + kButtonRowIndent);
}

}  // namespace

int buttonsPerRow(int buttonCount) {
  if (buttonCount == kRowOfTwoCount) return 2;
  return buttonCount <= kRowOfThreeMax ? 3 : kRowOfFour;
}

MessageBoxGeometry layOutMessageBox(const MessageBoxParts& parts) {
  MessageBoxGeometry g;
  const TextOrigin origin = placeIcon(parts.icon);
  g.icon = origin.icon;
  const int labelTop = parts.label.cy >= origin.iconHeight
                           ? origin.y0
                           : origin.y0 + origin.iconHeight / 2 - parts.label.cy / 2;
  g.label = {origin.x0, labelTop};
  int y = labelTop + parts.label.cy;
  const int textRight = origin.x0 + parts.label.cx;

  const int gap = parts.defaultButtonHeight / 2;
  const int width = parts.button.cx;
  const int height = parts.button.cy;
  const int n = parts.buttonCount;
  y += gap;
  const int start = rowStart(origin.x0, textRight, n, width, gap);
  const int perRow = buttonsPerRow(n);
  int x = start;
  int w = 0;
  for (int i = 1; i <= n; ++i) {
    g.buttons.push_back({x - kButtonRowIndent, y});
    if (i % perRow == 0) {
      y += height + gap;
      x = start;
    } else {
      x += width + gap;
    }
    w = std::max(w, x);
  }
  y += height + gap;
  // A filled row sends x back to the row start, so the last column is added here.
  if (n > 2) w += width + 2 * gap;
  if (w < textRight + gap) w = textRight + 2 * gap;
  g.client = {w, y};
  return g;
}

}  // namespace zel
