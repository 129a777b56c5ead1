// JPEG pictures through libjpeg-turbo: decode a stream into a Bitmap, encode
// a Bitmap into a stream or a file. Every failure, corrupt data included
// (even what the library would only warn about), throws ImageFileError.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/image_file_error.h"
#include "platform/sys/export.h"

namespace zp {

constexpr int defaultJpegQuality = 90;

ZEL_EXPORT Bitmap decodeJpeg(std::span<const uint8_t> data);
ZEL_EXPORT std::vector<uint8_t> encodeJpeg(const Bitmap& bitmap, int quality = defaultJpegQuality);

// A JPEG picture: its decoded pixels and, when it was read from a stream,
// that stream, so saving an unchanged picture writes the same bytes.
class ZEL_EXPORT JpegImage {
 public:
  JpegImage() = default;

  void loadFromBytes(std::span<const uint8_t> data);
  void loadFromFile(const std::string& path);
  // Takes the bitmap's pixels; the next save compresses them.
  void assign(const Bitmap& bitmap);
  std::vector<uint8_t> saveToBytes() const;
  void saveToFile(const std::string& path) const;

  int compressionQuality() const { return quality_; }
  void setCompressionQuality(int quality);  // 1..100
  const Bitmap& bitmap() const { return bitmap_; }
  int width() const { return bitmap_.width(); }
  int height() const { return bitmap_.height(); }
  bool empty() const { return bitmap_.empty(); }

 private:
  Bitmap bitmap_;
  std::vector<uint8_t> encoded_;  // the stream the pixels came from, if any
  int quality_ = defaultJpegQuality;
};

}  // namespace zp
