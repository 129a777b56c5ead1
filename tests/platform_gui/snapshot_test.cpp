#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "gui_fixture.h"
#include "platform/gui/bevel.h"
#include "platform/gui/bit_button.h"
#include "platform/gui/check_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/label.h"
#include "platform/gui/png.h"
#include "platform/gui/snapshot.h"

namespace {

using namespace zp;

using Snapshots = GuiTest;

const std::string referenceDir = std::string(ZEL_SOURCE_DIR) + "/tests/platform_gui/ref";
const std::string outputDir = std::string(ZEL_BINARY_DIR) + "/snapshots";

// Channels may differ this much (font hinting across library versions) ...
constexpr int channelTolerance = 48;
// ... in at most this share of the pixels.
constexpr double differingShareTolerance = 0.01;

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
    ok->setFocus();
  }
};

int channelDistance(Color a, Color b) {
  return std::max({std::abs(redOf(a) - redOf(b)), std::abs(greenOf(a) - greenOf(b)),
                   std::abs(blueOf(a) - blueOf(b))});
}

TEST_F(Snapshots, ASmallFormLooksLikeItsReferencePicture) {
  SmallForm small;
  Bitmap picture = snapshot(small.form);
  std::filesystem::create_directories(outputDir);
  savePng(picture, outputDir + "/small_form.png");  // for a person to look at
  const std::string reference = referenceDir + "/small_form.png";
  if (std::getenv("ZEL_UPDATE_REFERENCE")) savePng(picture, reference);

  Bitmap expected = loadPng(reference);
  ASSERT_EQ(picture.width(), expected.width());
  ASSERT_EQ(picture.height(), expected.height());
  int differing = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      differing += channelDistance(picture.pixel(x, y), expected.pixel(x, y)) > channelTolerance;
  EXPECT_LE(differing, differingShareTolerance * picture.width() * picture.height())
      << "compare " << outputDir << "/small_form.png with " << reference;
}

TEST_F(Snapshots, TheSnapshotShowsTheFormsPartsWhereTheyAre) {
  SmallForm small;
  Bitmap picture = snapshot(small.form);
  Point client{Form::frameWidth(FormBorderStyle::Dialog),
               Form::frameWidth(FormBorderStyle::Dialog) + Form::captionHeight(FormBorderStyle::Dialog)};
  EXPECT_EQ(picture.width(), 250 + 2 * client.x);
  EXPECT_EQ(picture.pixel(client.x + 10, client.y + 60), colorToRgb(clBtnFace));
  EXPECT_EQ(picture.pixel(client.x + 200, client.y + 45), clWhite) << "inside the edit";
  EXPECT_EQ(picture.pixel(client.x + 20, client.y + 38), colorToRgb(clBtnShadow)) << "the edit's sunken edge";
  EXPECT_EQ(picture.pixel(client.x + 70, client.y + 92), clBlack) << "the focused button's frame";
  EXPECT_EQ(picture.pixel(client.x, 8), colorToRgb(clActiveCaption)) << "the active caption bar";
}

}  // namespace
