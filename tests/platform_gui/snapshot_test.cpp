/*
 * Renders a small dialog into a bitmap without a real screen and checks it in two ways. One test
 * hands the whole picture to the comparison with a stored reference; the other reads single pixels
 * at places worked out from the layout, which tells more closely what is wrong. Both build the
 * same SmallForm, so a change to its bounds affects the reference picture as well as the pixel
 * positions.
 */
#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/gui/bevel.h"
#include "platform/gui/bit_button.h"
#include "platform/gui/check_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/label.h"
#include "platform/gui/png.h"
#include "platform/gui/snapshot.h"
#include "tests/support/reference_picture.h"

namespace {

using namespace zp;

using Snapshots = GuiTest;

// The small form of the reference picture: a label, an edit, a check box and
// two buttons on a dialog frame, in the Chinese dialog font.
struct SmallForm {
  Form form;
  SmallForm() {
    form.setCaption("客户资料");
    form.setBorderStyle(FormBorderStyle::Dialog);
    form.setBorderIcons(biSystemMenu);
    form.setSystemCloseEnabled(false);
    form.setFont(Font("宋体", -12));
    form.setClientSize(250, 128);
    auto* label = new Label(&form);
    label->setCaption("客户名称(&N):");
    label->setBounds(20, 20, 0, 0);
    auto* edit = new Edit(&form);
    edit->setBounds(20, 38, 210, 21);
    edit->setText("北京华联商贸有限公司");
    auto* remember = new CheckBox(&form);
    remember->setCaption("设为默认客户(&D)");
    remember->setBounds(20, 66, 150, 17);
    remember->setChecked(true);
    auto* ok = new BitBtn(&form);
    ok->setKind(BitBtnKind::OK);
    ok->setCaption("确定 (&O)");
    ok->setBounds(70, 92, 75, 25);
    auto* cancel = new BitBtn(&form);
    cancel->setKind(BitBtnKind::Cancel);
    cancel->setCaption("取消 (&C)");
    cancel->setBounds(155, 92, 75, 25);
    auto* frame = new Bevel(&form);
    frame->setBounds(3, 3, 244, 122);
    form.show();
    // Moves the focus from wherever show put it to the OK button, whose black frame the pixel test
    // looks for.
    ok->setFocus();
  }
};

TEST_F(Snapshots, ASmallFormLooksLikeItsReferencePicture) {
  SmallForm small;
  Bitmap picture = snapshot(small.form);
  reftest::expectLikeReference(picture, reftest::referenceDirOf("platform_gui"), std::string(ZEL_BINARY_DIR) + "/snapshots",
                               "small_form.png");
}

TEST_F(Snapshots, TheSnapshotShowsTheFormsPartsWhereTheyAre) {
  SmallForm small;
  Bitmap picture = snapshot(small.form);
  // Where client coordinates begin in the picture: one frame width from the left, and frame plus
  // caption from the top. Control positions are added to this point.
  Point client{Form::frameWidth(FormBorderStyle::Dialog),
               Form::frameWidth(FormBorderStyle::Dialog) + Form::captionHeight(FormBorderStyle::Dialog)};
  EXPECT_EQ(picture.width(), 250 + 2 * client.x);
  // Column 10 is left of the controls, which start at 20, and right of the bevel's edge at 3, so
  // the bare form shows here.
  EXPECT_EQ(picture.pixel(client.x + 10, client.y + 60), colorToRgb(clBtnFace));
  EXPECT_EQ(picture.pixel(client.x + 200, client.y + 45), clWhite) << "inside the edit";
  // This is the top left corner of the edit, as (70, 92) below is that of the OK button.
  EXPECT_EQ(picture.pixel(client.x + 20, client.y + 38), colorToRgb(clBtnShadow)) << "the edit's sunken edge";
  EXPECT_EQ(picture.pixel(client.x + 70, client.y + 92), clBlack) << "the focused button's frame";
  // The 8 counts from the top of the picture, not from the client area, and so falls in the
  // caption.
  EXPECT_EQ(picture.pixel(client.x, 8), colorToRgb(clActiveCaption)) << "the active caption bar";
}

}  // namespace
