#include "rptframe/layout/pic_pretreatment.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/gui/picture.h"

namespace rpt {

namespace {

bool hasData(const zp::ByteArray* stream) { return stream && !stream->empty(); }

// The options of picture element index, 0 when the counter does not cover it.
uint32_t pictureOptions(const TFEditDataRec& f, int32_t index) {
  auto pics = counted(f.Pics, f.PicCount);
  return index >= 0 && size_t(index) < pics.size() ? pics[size_t(index)].Options : 0;
}

// Decodes stream into holder as a bitmap copy, brightened by offset, with the
// holder's control hidden and drawing stretched.
void loadInto(ImageHolder& holder, const zp::ByteArray& stream, int offset) {
  zp::Picture decoded;
  decoded.loadJpeg(stream);
  zp::Bitmap copy = decoded.toBitmap();
  if (offset != 0) applyBrightness(copy, offset);
  zp::Picture picture;
  picture.setBitmap(copy);
  holder.assign(picture);
  holder.setVisible(false);  // it only stores the picture
  holder.setAutoSize(false);
  holder.setStretch(true);
}

// Loads one stream into its holder, or clears the holder, as PicPretreatment(which) says.
void prepare(ImageHolder* holder, const zp::ByteArray* stream, uint32_t elementOptions, bool chosen) {
  if (!holder) return;
  bool shown = hasData(stream) && !isHidden(elementOptions);
  if (!shown) {
    holder->clear();
  } else if (chosen) {
    loadInto(*holder, *stream, brightnessOffsetOf(elementOptions));
  }
}

}  // namespace

void applyBrightness(zp::Bitmap& bitmap, int offset) {
  if (offset == 0) return;
  // One lookup table for the three channels.
  std::array<zp::PixelWord, 256> shifted{};
  for (int v = 0; v < 256; ++v) shifted[size_t(v)] = zp::PixelWord(std::clamp(v + offset, 0, 255));
  const size_t count = size_t(bitmap.width()) * size_t(bitmap.height());
  zp::PixelWord* pixels = bitmap.data();
  for (size_t i = 0; i < count; ++i) {
    zp::PixelWord p = pixels[i];
    pixels[i] = (shifted[(p >> 16) & 0xFF] << 16) | (shifted[(p >> 8) & 0xFF] << 8) | shifted[p & 0xFF];
  }
}

void PicPretreatment(uint8_t which, TFEditDataRec& format) {
  int32_t firstElement = 1, secondElement = 2;
  if (pictureOptions(format, 1) & poSecondStream) std::swap(firstElement, secondElement);
  prepare(format.PicImage1, format.PicStream1, pictureOptions(format, firstElement), (which & kFirstStream) != 0);
  prepare(format.PicImage2, format.PicStream2, pictureOptions(format, secondElement), (which & kSecondStream) != 0);
}

void PicPretreatment(TFEditDataRec& format) {
  const int32_t sel = format.SelPic;
  if (sel < 0 || size_t(sel) >= format.PicImages.size() || !format.PicImages[size_t(sel)]) return;
  ImageHolder& holder = *format.PicImages[size_t(sel)];
  if (hasData(format.PicStream1) && !isHidden(pictureOptions(format, sel))) {
    loadInto(holder, *format.PicStream1, 0);
  } else {
    holder.clear();
  }
}

}  // namespace rpt
