// Preparing a format's pictures for the format panel.
#include <gtest/gtest.h>

#include "platform/gui/image_file_error.h"
#include "platform/gui/jpeg.h"
#include "rptframe/layout/pic_pretreatment.h"

namespace {

using namespace rpt;

// Brightness magnitude m in option bits 1-8.
constexpr uint32_t brighter(uint32_t m) { return m << 1; }
constexpr uint32_t darker(uint32_t m) { return (m << 1) | poDarker; }

RMapRec pictureWith(uint32_t options) {
  RMapRec m;
  m.Right = 50, m.Bottom = 50, m.Options = options;
  return m;
}

// A format with three picture elements, two streams of different sizes and
// mid-grey pixels, and holders for everything.
struct PictureFormat {
  zp::ByteArray first = zp::encodeJpeg(zp::Bitmap(16, 8, zp::rgb(128, 128, 128)));
  zp::ByteArray second = zp::encodeJpeg(zp::Bitmap(4, 6, zp::rgb(128, 128, 128)));
  PictureHolder image1, image2, holders[3];
  TFEditDataRec format;

  explicit PictureFormat(uint32_t options1 = 0, uint32_t options2 = 0) {
    format.Pics = {pictureWith(0), pictureWith(options1), pictureWith(options2)};
    format.PicCount = 3;
    format.PicStream1 = &first;
    format.PicStream2 = &second;
    format.PicImage1 = &image1;
    format.PicImage2 = &image2;
    format.PicImages = {&holders[0], &holders[1], &holders[2]};
  }
};

zp::Color centreOf(const ImageHolder& holder) {
  return holder.picture().bitmap().pixel(holder.width() / 2, holder.height() / 2);
}

TEST(PicPretreatment, BrightnessOffsetAtBothExtremes) {
  PictureFormat f(brighter(255), darker(255));
  const zp::ByteArray streamBefore = f.first;
  PicPretreatment(kFirstStream | kSecondStream, f.format);
  ASSERT_EQ(f.image1.width(), 16);
  ASSERT_EQ(f.image2.width(), 4);
  EXPECT_EQ(centreOf(f.image1), zp::clWhite);
  EXPECT_EQ(centreOf(f.image2), zp::clBlack);
  EXPECT_EQ(f.first, streamBefore);  // the stream itself is unchanged
  // A bitmap copy that only stores the picture, drawn stretched.
  EXPECT_EQ(f.image1.picture().kind(), zp::Picture::Kind::Bitmap);
  EXPECT_FALSE(f.image1.visible());
  EXPECT_FALSE(f.image1.autoSize());
  EXPECT_TRUE(f.image1.stretch());
}

TEST(PicPretreatment, SmallOffsetsAddToEveryChannel) {
  zp::Bitmap bitmap(2, 1);
  bitmap.setPixel(0, 0, zp::rgb(10, 128, 250));
  bitmap.setPixel(1, 0, zp::rgb(0, 5, 255));
  applyBrightness(bitmap, 10);
  EXPECT_EQ(bitmap.pixel(0, 0), zp::rgb(20, 138, 255));
  applyBrightness(bitmap, -20);
  EXPECT_EQ(bitmap.pixel(0, 0), zp::rgb(0, 118, 235));
  EXPECT_EQ(bitmap.pixel(1, 0), zp::rgb(0, 0, 235));
}

TEST(PicPretreatment, ElementOneOnTheSecondStreamSwapsTheElements) {
  // Element 1 shows the second stream: the first stream takes element 2's offset.
  PictureFormat f(poSecondStream | brighter(255), darker(255));
  PicPretreatment(kFirstStream | kSecondStream, f.format);
  EXPECT_EQ(centreOf(f.image1), zp::clBlack);
  EXPECT_EQ(centreOf(f.image2), zp::clWhite);
}

TEST(PicPretreatment, OnlyTheChosenStreamsLoadButEmptyOrHiddenOnesClear) {
  PictureFormat f;
  PicPretreatment(kFirstStream, f.format);
  EXPECT_FALSE(f.image1.empty());
  EXPECT_TRUE(f.image2.empty());  // not chosen and never filled

  zp::Picture old;
  old.setBitmap(zp::Bitmap(3, 3));
  f.image2.assign(old);
  PicPretreatment(kFirstStream, f.format);
  EXPECT_EQ(f.image2.width(), 3);  // not chosen: kept

  const zp::ByteArray empty;
  f.format.PicStream2 = &empty;
  PicPretreatment(kFirstStream, f.format);
  EXPECT_TRUE(f.image2.empty());  // its stream is empty: cleared even when not chosen

  f.format.Pics[1].Options = poHidden;
  PicPretreatment(kFirstStream, f.format);
  EXPECT_TRUE(f.image1.empty());  // its element is hidden
}

TEST(PicPretreatment, ElementsThePictureCountLeavesOutCountAsShown) {
  PictureFormat f(darker(255), darker(255));
  f.format.PicCount = 1;
  PicPretreatment(kFirstStream | kSecondStream, f.format);
  EXPECT_NEAR(zp::redOf(centreOf(f.image1)), 128, 2);  // element 1 is not counted: no offset
  EXPECT_FALSE(f.image2.empty());
}

TEST(PicPretreatment, SelectedPictureGetsTheFirstStream) {
  PictureFormat f(0, brighter(255));
  f.format.SelPic = 2;
  PicPretreatment(f.format);
  ASSERT_EQ(f.holders[2].width(), 16);
  EXPECT_NE(centreOf(f.holders[2]), zp::clWhite);  // no brightness offset here
  EXPECT_TRUE(f.holders[1].empty());
  EXPECT_TRUE(f.holders[2].stretch());

  f.format.Pics[2].Options = poHidden;
  PicPretreatment(f.format);
  EXPECT_TRUE(f.holders[2].empty());

  f.format.SelPic = 7;  // no holder there: nothing to do
  PicPretreatment(f.format);
}

TEST(PicPretreatment, AStreamThatIsNoJpegFailsAndKeepsTheHolder) {
  PictureFormat f;
  zp::Picture old;
  old.setBitmap(zp::Bitmap(3, 3));
  f.image1.assign(old);
  const zp::ByteArray broken = {0xFF, 0xD8, 0x00, 0x01};
  f.format.PicStream1 = &broken;
  EXPECT_THROW(PicPretreatment(kFirstStream, f.format), zp::ImageFileError);
  EXPECT_EQ(f.image1.width(), 3);
}

}  // namespace
