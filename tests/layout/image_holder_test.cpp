// Image holders over the GUI layer's pictures and image controls.
#include <gtest/gtest.h>

#include "platform/gui/image.h"
#include "rptframe/layout/image_holder.h"

namespace {

using namespace rpt;

// Pushes small solid red bitmaps through both holder classes and checks the effect from outside:
// the control-backed holder through the zp::Image it was given, the stand-alone one through the
// pixels it draws.
zp::Picture pictureOfSize(int width, int height) {
  zp::Picture picture;
  picture.setBitmap(zp::Bitmap(width, height, zp::clRed));
  return picture;
}

TEST(ImageControlHolder, PreparesTheHostsImageControl) {
  zp::Image image;
  image.setAutoSize(true);
  ImageControlHolder holder(image);
  // The control starts with automatic sizing on, so the width of 105 expected below depends on
  // this call reaching it before the picture is assigned.
  holder.setAutoSize(false);
  holder.assign(pictureOfSize(30, 20));
  EXPECT_EQ(image.picture().width(), 30);
  EXPECT_EQ(holder.height(), 20);
  EXPECT_EQ(image.width(), 105);  // automatic sizing was off when the picture came
  holder.setVisible(false);
  holder.setStretch(true);
  EXPECT_FALSE(image.visible());
  EXPECT_TRUE(image.stretch());
  EXPECT_EQ(holder.toBitmap().pixel(0, 0), zp::clRed);
  holder.clear();
  EXPECT_TRUE(image.picture().empty());
  EXPECT_TRUE(holder.empty());
}

TEST(PictureHolder, DrawsItsPictureStretched) {
  PictureHolder holder;
  holder.assign(pictureOfSize(2, 2));
  zp::Bitmap target(10, 10, zp::clWhite);
  zp::Canvas canvas(target);
  // Unscaled, the 2 by 2 picture would end at pixel (1, 1); red at (9, 9) shows that it was
  // stretched.
  holder.drawStretched(canvas, {0, 0, 10, 10});
  EXPECT_EQ(target.pixel(9, 9), zp::clRed);
  EXPECT_EQ(newPictureHolder()->width(), 0);
}

}  // namespace
