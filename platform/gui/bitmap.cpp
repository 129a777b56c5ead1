/*
 * Keeps the pixels as one row-after-row array of words and checks each requested size before
 * storage is made. A new size gets new storage and a new generation number, while drawing changes
 * only the words in place.
 */
#include "platform/gui/bitmap.h"

#include <algorithm>
#include <atomic>

namespace zp {
namespace {

// Numbers start at 1, which leaves 0 to default-constructed bitmaps; the atomic counter gives
// threads distinct values.
uint64_t nextGeneration() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

void checkSize(int width, int height) {
  if (width < 0 || height < 0 || width > Bitmap::maxSide || height > Bitmap::maxSide)
    throw BitmapSizeError("bitmap size " + std::to_string(width) + " x " +
                          std::to_string(height) + " is out of range");
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color fillColor) {
  checkSize(width, height);
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * size_t(height), pixelOf(colorToRgb(fillColor)));
  generation_ = nextGeneration();
}

void Bitmap::setSize(int width, int height) {
  // Checked before any member changes, so a refused size leaves the bitmap as it was.
  checkSize(width, height);
  if (width == width_ && height == height_) return;
  std::vector<PixelWord> resized(size_t(width) * size_t(height), pixelOf(clWhite));
  int keepW = std::min(width, width_), keepH = std::min(height, height_);
  // scanLine still steps by the old width_, so the members may change only after this copy. Going
  // from 4 x 3 to 2 x 5 keeps 2 x 3 pixels and leaves two white rows.
  for (int y = 0; y < keepH; ++y)
    std::copy_n(scanLine(y), keepW, resized.data() + size_t(y) * size_t(width));
  pixels_ = std::move(resized);
  width_ = width;
  height_ = height;
  generation_ = nextGeneration();
}

void Bitmap::fill(Color color) { std::fill(pixels_.begin(), pixels_.end(), pixelOf(colorToRgb(color))); }

Color Bitmap::pixel(int x, int y) const {
  if (!bounds().contains({x, y})) return clBlack;
  return colorOfPixel(scanLine(y)[x]);
}

void Bitmap::setPixel(int x, int y, Color color) {
  if (bounds().contains({x, y})) scanLine(y)[x] = pixelOf(colorToRgb(color));
}

bool Bitmap::operator==(const Bitmap& other) const {
  if (width_ != other.width_ || height_ != other.height_) return false;
  return std::equal(pixels_.begin(), pixels_.end(), other.pixels_.begin(),
                    [](PixelWord a, PixelWord b) { return ((a ^ b) & pixelColourBits) == 0; });
}

Color Bitmap::transparentColor() const {
  // Unless a colour was set, the answer follows the bottom-left pixel as it is now, so drawing
  // there changes it.
  if (transparentColor_ != clDefault) return transparentColor_;
  return empty() ? clWhite : pixel(0, height_ - 1);
}

void Bitmap::setTransparentColor(Color color) {
  // clDefault is stored unconverted because transparentColor tests for that very value.
  transparentColor_ = color == clDefault ? clDefault : colorToRgb(color);
}

}  // namespace zp
