// Bitmap: a 24-bit picture in memory. Each pixel is one 32-bit word holding
// red, green and blue in its low 24 bits as 0x00RRGGBB (the top byte unused),
// so scan lines can be handed to the drawing library without copying.
// Draw on a bitmap through a Canvas (canvas.h).
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/gui/color.h"
#include "platform/gui/geometry.h"
#include "platform/sys/export.h"

namespace zp {

using PixelWord = uint32_t;
// The colour bits of a pixel word; the drawing library may leave anything in the top byte.
constexpr PixelWord pixelColourBits = 0x00FFFFFF;

constexpr PixelWord pixelOf(Color plain) {
  return (PixelWord(redOf(plain)) << 16) | (PixelWord(greenOf(plain)) << 8) | blueOf(plain);
}
constexpr Color colorOfPixel(PixelWord p) {
  return rgb(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p));
}

// Thrown when a bitmap size is negative or too large to hold.
class ZEL_EXPORT BitmapSizeError : public std::exception {
 public:
  explicit BitmapSizeError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
 private:
  std::string message_;
};

class ZEL_EXPORT Bitmap {
 public:
  // The largest side a bitmap may have: bigger requests are a caller's fault.
  static constexpr int maxSide = 32768;

  Bitmap() = default;
  Bitmap(int width, int height, Color fill = clWhite);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  Rect bounds() const { return {0, 0, width_, height_}; }

  // Keeps the pixels of the top-left part that both sizes share; new pixels are white.
  void setSize(int width, int height);
  void fill(Color color);

  PixelWord* scanLine(int y) { return pixels_.data() + size_t(y) * size_t(width_); }
  const PixelWord* scanLine(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }
  int strideBytes() const { return width_ * int(sizeof(PixelWord)); }
  PixelWord* data() { return pixels_.data(); }
  const PixelWord* data() const { return pixels_.data(); }

  // Plain colours; reads outside the bitmap give black, writes there do nothing.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color color);

  // A transparent bitmap leaves out the pixels of its transparent colour when
  // drawn; by default that colour is the one of its bottom-left pixel.
  bool transparent() const { return transparent_; }
  void setTransparent(bool on) { transparent_ = on; }
  Color transparentColor() const;
  void setTransparentColor(Color color);  // clDefault: back to the bottom-left pixel

  // Changes whenever the pixel storage moves (a new size), so a canvas knows
  // when to rebind to it.
  uint64_t storageGeneration() const { return generation_; }

  // Same size and same colours in every pixel.
  bool operator==(const Bitmap& other) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<PixelWord> pixels_;
  bool transparent_ = false;
  Color transparentColor_ = clDefault;
  uint64_t generation_ = 0;
};

}  // namespace zp
