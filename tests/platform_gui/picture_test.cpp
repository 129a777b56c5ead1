/*
 * Checks reading, writing and drawing of pictures. JPEG loses detail, so its round trip is judged
 * by size and colour distance, while PNG must give back equal bitmaps. The file tests write to a
 * temporary path, read the file back, remove it and then use the same path to see that a missing
 * file raises ImageFileError. The remaining tests draw stretched and transparent bitmaps, fit a
 * picture into an Image holder and check the colours of the stock icons.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "gui_test_util.h"
#include "platform/gui/canvas.h"
#include "platform/gui/image.h"
#include "platform/gui/jpeg.h"
#include "platform/gui/png.h"
#include "platform/gui/stock_icons.h"
#include "tests/support/reference_picture.h"

namespace {

using namespace zp;

// A picture with smooth gradients and a few hard edges, as photographs and charts have.
Bitmap samplePicture() {
  // Neither side is a multiple of 8, the block size of JPEG, so the last blocks are only partly
  // filled. The gradients reach 96 * 2 = 192 and 60 * 4 = 240 and so fit in a byte without
  // wrapping.
  Bitmap b(97, 61);
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) b.setPixel(x, y, rgb(uint8_t(x * 2), uint8_t(y * 4), 128));
  Canvas c(b);
  c.brush() = {clRed, BrushStyle::Solid};
  c.pen().style = PenStyle::Clear;
  c.rectangle(20, 20, 50, 45);
  return b;
}

std::filesystem::path tempPath(const char* name) {
  // The process number keeps test programs that run at the same time from using the same file.
  return std::filesystem::temp_directory_path() / (std::string("zp_gui_") + std::to_string(getpid()) + name);
}

using reftest::channelDistance;

TEST(Jpeg, EncodedBitmapDecodesToTheSameSizeAndCloseColours) {
  Bitmap original = samplePicture();
  std::vector<uint8_t> data = encodeJpeg(original, 90);
  ASSERT_GT(data.size(), 100u);
  // 0xFF 0xD8 is the marker with which every JPEG stream starts.
  EXPECT_EQ(data[0], 0xFF);
  EXPECT_EQ(data[1], 0xD8);
  Bitmap back = decodeJpeg(data);
  ASSERT_EQ(back.width(), original.width());
  ASSERT_EQ(back.height(), original.height());
  long total = 0;
  for (int y = 0; y < back.height(); ++y)
    for (int x = 0; x < back.width(); ++x) total += channelDistance(back.pixel(x, y), original.pixel(x, y));
  double mean = double(total) / (back.width() * back.height());
  EXPECT_LT(mean, 6.0);  // largest channel error; chroma subsampling blurs the red edges
  // The block spans 20 to 50 across and 20 to 45 down; (35, 32) is near its middle, away from the
  // blurred edges.
  EXPECT_LT(channelDistance(back.pixel(35, 32), clRed), 24) << "inside the red block";
}

TEST(Jpeg, CorruptDataIsAClearError) {
  std::vector<uint8_t> good = encodeJpeg(samplePicture());
  std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
  std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
  std::vector<uint8_t> scrambled = good;
  // In JPEG data 0xFF introduces a marker, so a run of 64 such bytes breaks the stream while its
  // beginning stays intact.
  for (size_t i = scrambled.size() / 3; i < scrambled.size() / 3 + 64; ++i) scrambled[i] = 0xFF;
  for (const auto* bad : {&garbage, &truncated, &scrambled}) {
    try {
      decodeJpeg(*bad);
      // Reached only if decoding returned normally. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "decoded " << bad->size() << " bad bytes";
    } catch (const ImageFileError& e) {
      EXPECT_NE(std::string(e.what()).find("JPEG"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(decodeJpeg({}), ImageFileError);
  JpegImage image;
  EXPECT_THROW(image.loadFromBytes(garbage), ImageFileError);
  EXPECT_TRUE(image.empty()) << "a failed load keeps the old picture";
}

TEST(Jpeg, FilesRoundTripAndAnUnchangedPictureKeepsItsBytes) {
  JpegImage image;
  image.assign(samplePicture());
  auto path = tempPath("round.jpg");
  image.saveToFile(path.string());
  JpegImage loaded;
  loaded.loadFromFile(path.string());
  EXPECT_EQ(loaded.width(), 97);
  EXPECT_EQ(loaded.height(), 61);
  std::vector<uint8_t> bytes = loaded.saveToBytes();
  // The size has to be read before the file is removed; the removal then sets up the missing-file
  // check.
  EXPECT_EQ(bytes.size(), std::filesystem::file_size(path));
  std::filesystem::remove(path);
  EXPECT_THROW(loaded.loadFromFile(path.string()), ImageFileError);
}

TEST(Png, SavesAndLoadsExactly) {
  Bitmap original = guitest::noisyBitmap(33, 17);
  auto path = tempPath("exact.png");
  savePng(original, path.string());
  EXPECT_EQ(loadPng(path.string()), original);
  std::filesystem::remove(path);
  EXPECT_THROW(loadPng(path.string()), ImageFileError);
}

TEST(Pictures, StretchAndTransparentDrawing) {
  Bitmap small(2, 2, clBlue);
  small.setPixel(0, 0, clRed);
  Bitmap target(20, 20, clWhite);
  Canvas c(target);
  c.stretchDraw({0, 0, 10, 10}, small);
  // Red and blue both count as ink on white, so the box shows that the four pixels were spread
  // over the whole 10 by 10 target.
  EXPECT_EQ(guitest::inkBox(target, clWhite), (Rect{0, 0, 10, 10}));

  Bitmap keyed(3, 3, clFuchsia);
  keyed.setPixel(1, 1, clBlack);
  keyed.setTransparent(true);  // the bottom-left pixel's colour is left out
  Bitmap on(5, 5, clWhite);
  Canvas k(on);
  k.draw(1, 1, keyed);
  // Of the nine pixels eight have the key colour and are skipped. The black one at (1, 1), drawn
  // from (1, 1), lands on (2, 2).
  EXPECT_EQ(guitest::countInk(on, clWhite), 1);
  EXPECT_EQ(on.pixel(2, 2), clBlack);
}

TEST(Pictures, AnImageHolderAssignsClearsAndConverts) {
  Image holder;
  EXPECT_TRUE(holder.picture().empty());
  Picture jpeg;
  jpeg.loadJpeg(encodeJpeg(samplePicture()));
  holder.setAutoSize(true);
  holder.setPicture(jpeg);
  EXPECT_EQ(holder.picture().kind(), Picture::Kind::Jpeg);
  EXPECT_EQ(holder.width(), 97);
  EXPECT_EQ(holder.picture().toBitmap().height(), 61);
  // Auto-size gave the holder the picture's width of 97; it is turned off before the holder gets a
  // fixed box of 40 by 40.
  holder.setAutoSize(false);
  holder.setBounds(0, 0, 40, 40);
  holder.setStretch(true);
  holder.setProportional(true);
  // The width limits the scale to 40 / 97, and 61 * 40 / 97 is about 25.1, so the height becomes
  // 25.
  EXPECT_EQ(holder.destRect(), (Rect{0, 0, 40, 25}));
  holder.clear();
  EXPECT_EQ(holder.picture().height(), 0);
}

TEST(StockIcons, FourTransparentIconsOfTheirOwnColours) {
  struct Case { StockIcon icon; Color mainColour; } cases[] = {
      {StockIcon::Error, rgb(224, 0, 0)},
      {StockIcon::Question, rgb(0, 0, 192)},
      {StockIcon::Warning, rgb(255, 224, 0)},
      {StockIcon::Information, rgb(0, 0, 192)},
  };
  for (const Case& k : cases) {
    const Bitmap& icon = stockIcon(k.icon);
    EXPECT_EQ(icon.width(), stockIconSide);
    EXPECT_EQ(icon.height(), stockIconSide);
    EXPECT_TRUE(icon.transparent());
    EXPECT_EQ(icon.pixel(0, 0), icon.transparentColor());
    int main = 0;
    // Counts pixels near the main colour, not just equal to it, so that slightly different shades
    // are included.
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) main += channelDistance(icon.pixel(x, y), k.mainColour) < 48;
    EXPECT_GT(main, 20) << "icon " << int(k.icon);
    EXPECT_GT(guitest::countInk(icon, icon.transparentColor()), 300) << "icon " << int(k.icon);
  }
  // These two share the same main colour, so the counts above could not tell them apart.
  EXPECT_NE(stockIcon(StockIcon::Question), stockIcon(StockIcon::Information));
}

}  // namespace
