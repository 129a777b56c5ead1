// Where the boxes put their parts: the message-box rules as numbers, and the
// message, input and status boxes as they stand on the screen.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "platform/gui/gauge.h"
#include "zelrun/dialogs/box_layout.h"
#include "zelrun/dialogs/edit_box.h"
#include "zelrun/dialogs/msgbox.h"
#include "zelrun/dialogs/status_box.h"

namespace {

using namespace dialogtest;
using zp::Point;
using zp::Size;

// Checks box geometry in two stages: first the layout function alone against literal coordinates,
// then real boxes whose controls are copied into a Look while they are open. Message and input
// boxes wait for an answer, so their look is taken in a test-user step queued before the call.
// Status boxes return at once and are read straight from their window. Text size depends on the
// font, so the screen tests build expected positions from the measured labels and fields, and keep
// literals for margins, gaps and button sizes.
constexpr Size kButton{75, 25};
// Passed apart from the button size because the gaps come from it: 25 / 2 = 12, so 75-pixel
// buttons stand 87 apart and their rows 37.
constexpr int kDefaultButtonHeight = 25;

// Input of one layout call and the geometry it must give. Points are top left corners, and the
// buttons are listed row by row.
struct LayoutCase {
  const char* what;
  // A zero size means that the box has no icon.
  Size icon;
  Size label;
  int buttons;
  Point iconAt;
  Point labelAt;
  std::vector<Point> buttonsAt;
  Size client;
};

// In the first row the label starts at 18 + 32 + 16 = 66 and is centred on the icon, 18 + (32 -
// 14) / 2 = 27. The buttons stand 12 below it, 27 + 14 + 12 = 53, and the box ends 12 below them,
// 53 + 25 + 12 = 90. A filled last row adds another row step of 37: four buttons give 115 + 12 +
// 37 = 164, while ten end in a part row and get no extra.
TEST(MessageBoxLayout, FollowsTheRulesOfIconTextAndButtonGrid) {
  const LayoutCase cases[] = {
      {"32-pixel icon, two buttons in one row", {32, 32}, {60, 14}, 2, {18, 18}, {66, 27},
       {{46, 53}, {133, 53}}, {240, 90}},
      {"three buttons: the row is filled, so y grows twice and the last column is added",
       {32, 32}, {60, 14}, 3, {18, 18}, {66, 27}, {{46, 53}, {133, 53}, {220, 53}}, {339, 127}},
      {"a wide text centres the button under it and widens the box", {32, 32}, {300, 14}, 1,
       {18, 18}, {66, 27}, {{158, 53}}, {390, 90}},
      {"a 16-pixel icon moves in and leaves more room", {16, 16}, {50, 12}, 1, {18, 18}, {50, 20},
       {{18, 44}}, {125, 81}},
      {"a label as high as the icon starts at its top", {32, 32}, {60, 40}, 1, {18, 18}, {66, 18},
       {{38, 70}}, {145, 107}},
      {"no icon: the buttons stay inside the box", {0, 0}, {40, 14}, 1, {0, 0}, {18, 27}, {{18, 53}},
       {125, 90}},
      {"four buttons: two rows of two, the second column inside the box", {32, 32}, {60, 14}, 4,
       {18, 18}, {66, 27}, {{46, 53}, {133, 53}, {46, 90}, {133, 90}}, {252, 164}},
      {"ten buttons: rows of four, four and two", {0, 0}, {40, 14}, 10, {0, 0}, {18, 27},
       {{18, 53}, {105, 53}, {192, 53}, {279, 53}, {18, 90}, {105, 90}, {192, 90}, {279, 90},
        {18, 127}, {105, 127}},
       {398, 164}},
  };
  for (const LayoutCase& c : cases) {
    const zel::MessageBoxGeometry g =
        zel::layOutMessageBox({c.icon, c.label, kButton, kDefaultButtonHeight, c.buttons});
    // The icon position counts only when there is an icon to place.
    if (c.icon.cx > 0) {
      EXPECT_EQ(g.icon, c.iconAt) << c.what;
    }
    EXPECT_EQ(g.label, c.labelAt) << c.what;
    EXPECT_EQ(g.buttons, c.buttonsAt) << c.what;
    EXPECT_EQ(g.client, c.client) << c.what;
  }
}

TEST(MessageBoxLayout, SizeSettingsChangeTheButtonsButNotTheGap) {
  // Buttons 100 x 30: the gap is still half the default height (12).
  const zel::MessageBoxGeometry g = zel::layOutMessageBox({{32, 32}, {60, 14}, {100, 30}, 25, 2});
  // The second column is 46 + 100 + 12 = 158, and the height 53 + 30 + 12 = 95.
  EXPECT_EQ(g.buttons, (std::vector<Point>{{46, 53}, {158, 53}}));
  EXPECT_EQ(g.client, (Size{290, 95}));
}

using BoxLayout = DialogTest;

TEST_F(BoxLayout, AQuestionWithThreeButtonsStandsAsComputedAndFocusesTheDefault) {
  Look look;
  // The step must be queued before the call, which does not return until the box is answered.
  user->then(lookThenPress(look, "3"));
  EXPECT_EQ(zel::JMBox3("要保存吗？", "保存", 3), 3);
  const Part icon = look.one("TImage");
  EXPECT_EQ(icon.bounds, zp::Rect::ofSize(18, 18, 32, 32));
  const Part label = look.one("TLabel");
  EXPECT_EQ(label.text, "要保存吗？");
  const std::vector<Part> buttons = look.all("TBitBtn");
  ASSERT_EQ(buttons.size(), 3u);
  // The label's width depends on the font, so its measured size goes through the layout function
  // again. The test then proves that the real box follows that function, whose numbers are checked
  // above.
  const zel::MessageBoxGeometry g = zel::layOutMessageBox(
      {{32, 32}, {label.bounds.width(), label.bounds.height()}, kButton, kDefaultButtonHeight, 3});
  EXPECT_EQ((Point{label.bounds.left, label.bounds.top}), g.label);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ((Point{buttons[i].bounds.left, buttons[i].bounds.top}), g.buttons[i]) << i;
  }
  EXPECT_EQ(look.client, g.client);
  EXPECT_EQ(look.focused, "取消 (&C)");
  // The frame bevel, 3 pixels inside the client area.
  EXPECT_EQ(look.one("TBevel").bounds, (zp::Rect{3, 3, g.client.cx - 3, g.client.cy - 3}));
}

TEST_F(BoxLayout, TenCaptionsMakeRowsOfFourFourAndTwo) {
  Look look;
  user->then(lookThenPress(look, "10"));
  // The list style answers 10 plus the button number, so the tenth button gives 20.
  EXPECT_EQ(zel::MsgBoxEX("请选择", "", nullptr, nullptr, zp::FormPosition::MainFormCenter,
                          "一|二|三|四|五|六|七|八|九|十", "", false, false, zp::clBtnFace, 1),
            20);
  const std::vector<Part> buttons = look.all("TBitBtn");
  ASSERT_EQ(buttons.size(), 10u);
  // The first row's top depends on the text height, so the tops are read from the buttons that
  // open the rows, and only their distance is fixed.
  const int rowTops[] = {buttons[0].bounds.top, buttons[4].bounds.top, buttons[8].bounds.top};
  const int columns[] = {18, 105, 192, 279};
  for (size_t i = 0; i < 10; ++i) {
    // Index 9, the last button, belongs to row 9 / 4 = 2 and column 9 % 4 = 1, so its left edge is
    // 105.
    EXPECT_EQ(buttons[i].bounds.top, rowTops[i / 4]) << i;
    EXPECT_EQ(buttons[i].bounds.left, columns[i % 4]) << i;
  }
  EXPECT_EQ(rowTops[1] - rowTops[0], 37);
  EXPECT_EQ(rowTops[2] - rowTops[1], 37);
  EXPECT_EQ(look.client.cx, 398);
}

TEST_F(BoxLayout, AnInputBoxWithTwoFieldsAndACheckBoxStacksThemDownTheLeftEdge) {
  Look look;
  user->then(lookThenPress(look, "1"));
  // The \x01 byte before a check box text ticks the box and is not part of the caption.
  zel::EditBox("名称：|数量：", "录入", "甲|乙", "", "\x01记住输入", "", nullptr, zp::clBtnFace, zp::clWindow,
               zp::FormPosition::ScreenCenter, false, nullptr, nullptr, 0);
  const std::vector<Part> labels = look.all("TLabel");
  const std::vector<Part> edits = look.all("TEdit");
  const Part check = look.one("TCheckBox");
  const std::vector<Part> buttons = look.all("TBitBtn");
  ASSERT_EQ(labels.size(), 2u);
  ASSERT_EQ(edits.size(), 2u);
  ASSERT_EQ(buttons.size(), 2u);
  // The step from a field to the next label is 1.6 field heights, cut to a whole number: a height
  // of 21 gives 33.
  const int fieldPitch = static_cast<int>(1.6 * edits[0].bounds.height());
  EXPECT_EQ(labels[0].bounds.left, 20);
  EXPECT_EQ(labels[0].bounds.top, 20);
  EXPECT_EQ(edits[0].bounds, zp::Rect::ofSize(20, labels[0].bounds.bottom + 8, 121, edits[0].bounds.height()));
  EXPECT_EQ(edits[0].text, "甲");
  EXPECT_EQ(labels[1].bounds.top, edits[0].bounds.top + fieldPitch);
  EXPECT_EQ(edits[1].bounds.top, labels[1].bounds.bottom + 8);
  EXPECT_EQ(edits[1].text, "乙");
  EXPECT_EQ(check.bounds.top, edits[1].bounds.top + fieldPitch);
  EXPECT_EQ(check.bounds.left, 20);
  EXPECT_EQ(check.text, "记住输入");
  // The check box is followed by the usual gap of 8 and 10 more. The height below takes that 10
  // off again, which leaves 20 pixels under the buttons.
  const int buttonsTop = check.bounds.bottom + 8 + 10;
  EXPECT_EQ(buttons[0].bounds, zp::Rect::ofSize(20, buttonsTop, 75, 25));
  EXPECT_EQ(buttons[1].bounds, zp::Rect::ofSize(115, buttonsTop, 75, 25));
  // The widest part is the Cancel button (right edge 190, less the margin: 170).
  EXPECT_EQ(look.client, (Size{210, buttonsTop - 10 + 25 + 30}));
}

TEST_F(BoxLayout, AFieldWidthAndAPictureMoveTheFieldsDown) {
  Look look;
  user->then(lookThenPress(look, "1"));
  zp::Picture picture;
  picture.setBitmap(zp::Bitmap(48, 40, zp::clRed));
  zel::EditBox("口令：", "", "", "*", "", "", &picture, zp::clBtnFace, zp::clWindow,
               zp::FormPosition::ScreenCenter, false, nullptr, nullptr, 260);
  EXPECT_EQ(look.one("TImage").bounds, zp::Rect::ofSize(20, 20, 48, 40));
  // The picture ends at 20 + 40 = 60, and the first label follows 20 below it.
  EXPECT_EQ(look.one("TLabel").bounds.top, 80);
  EXPECT_EQ(look.one("TEdit").bounds.width(), 260);
  // The 260-pixel field is now the widest part, and a margin of 20 on both sides makes 300.
  EXPECT_EQ(look.client.cx, 300);
}

using StatusLayout = DialogTest;

TEST_F(StatusLayout, ATenByteMessageMakesAWindow120Wide) {
  zel::JStatusBox box(nullptr);
  ASSERT_TRUE(box.StatusBox("0123456789", "处理"));
  // A status box does not wait for an answer, so its window is read directly and no user step is
  // queued.
  const Look look = lookAt(*box.window());
  const Part label = look.one("TLabel");
  EXPECT_EQ(label.bounds.left, 20);
  EXPECT_EQ(label.bounds.top, 20);
  // Ten bytes come to 80 pixels, 8 a byte, and the two margins of 20 make the 120 of the client
  // width.
  EXPECT_EQ(label.bounds.width(), 80);
  EXPECT_EQ(look.client, (Size{120, label.bounds.bottom + 20}));
  EXPECT_TRUE(look.all("TGauge").empty());
  EXPECT_TRUE(look.all("TBitBtn").empty());
  EXPECT_TRUE(box.CloseStatusBox());

  // A client size given wins over the computed one.
  ASSERT_TRUE(box.StatusBoxEX("0123456789", "", "", nullptr, zp::FormPosition::ScreenCenter, false,
                              zp::clBtnFace, 90, 300, 0, 0, 0, false, false));
  // The height comes before the width in the arguments: 90, 300 gives a box 300 wide and 90 high.
  EXPECT_EQ(lookAt(*box.window()).client, (Size{300, 90}));
}

TEST_F(StatusLayout, CreateSBoxWithTwoLimitsShowsAGaugeAndACentredCancel) {
  zel::JStatusBox box(nullptr);
  // The limits may come in either order: 10, 0 gives a gauge from 0 to 10, which starts at 0.
  box.CreateSBox("正在计算", "计算", 10, 0);
  // The call leaves the gauge width in the shared status settings, which the fixture puts back
  // afterwards.
  EXPECT_EQ(zel::statusBoxSettings().mb_GaugeWidth, 200);
  const Look look = lookAt(*box.window());
  const Part label = look.one("TLabel");
  const Part gauge = look.one("TGauge");
  const Part cancel = look.one("TBitBtn");
  EXPECT_EQ(gauge.bounds, zp::Rect::ofSize(20, label.bounds.bottom + 20, 200, 20));
  EXPECT_EQ(cancel.text, "&C取消");
  // Both halves are whole-number divisions: 240 / 2 - 75 / 2 = 120 - 37 = 83.
  EXPECT_EQ(cancel.bounds, zp::Rect::ofSize((200 + 40) / 2 - 75 / 2, gauge.bounds.bottom + 20, 75, 25));
  EXPECT_EQ(look.client, (Size{240, cancel.bounds.bottom + 20}));
  // A Part holds no limits, so the gauge itself is looked up among the window's controls.
  const zp::Gauge* g = nullptr;
  for (zp::Control* c : box.window()->controls()) {
    if (auto* found = dynamic_cast<zp::Gauge*>(c)) g = found;
  }
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->minValue(), 0);
  EXPECT_EQ(g->maxValue(), 10);
  EXPECT_EQ(box.GetStatusBoxGauge(), 0);

  // Equal limits: the message alone.
  box.CreateSBox("正在计算", "计算", 5, 5);
  const Look plain = lookAt(*box.window());
  EXPECT_TRUE(plain.all("TGauge").empty());
  EXPECT_TRUE(plain.all("TBitBtn").empty());
  EXPECT_EQ(box.GetStatusBoxGauge(), zel::kNoGauge);
}

}  // namespace
