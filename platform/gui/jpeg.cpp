/*
 * Turns JPEG bytes into Bitmap pixels and back, and keeps a picture's pixels next to the stream
 * they came from. decodeJpeg and encodeJpeg hand an ErrorTrap to decodeInto and encodeInto, which
 * drive libjpeg one row at a time directly on the bitmap's scan lines. A library error jumps back
 * into those two, which destroy the libjpeg object and return false; their callers turn the trap's
 * message into an ImageFileError. JpegImage saves its stored stream while it has one, and
 * compresses the pixels once assign or setCompressionQuality has dropped it.
 */
#include "platform/gui/jpeg.h"

// jpeglib.h needs size_t and FILE declared first.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

namespace zp {
namespace {

static_assert(std::endian::native == std::endian::little,
              "JCS_EXT_BGRX matches the 0x00RRGGBB pixel word only on little-endian machines");

constexpr int minQuality = 1;
constexpr int maxQuality = 100;
constexpr int rgbComponents = 3;

// libjpeg reports errors through a callback that must not return; it jumps
// back to the frame that started the work, which then throws. The frames in
// between are the library's and callbacks without C++ objects.
struct ErrorTrap {
  // Must stay the first member: onError gets only a pointer to the manager and casts it to the
  // whole trap.
  jpeg_error_mgr manager;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];  // the library's own bound on its messages
};

// Formats the message before jumping, because the code landed in destroys the libjpeg object the
// message is made from.
[[noreturn]] void onError(j_common_ptr info) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  (*info->err->format_message)(info, trap->message);
  std::longjmp(trap->back, 1);
}

// Warnings are corrupt data (a truncated stream, bad Huffman codes): a
// picture with grey patches must not pass for a good one.
void onMessage(j_common_ptr info, int level) {
  // libjpeg passes -1 for a warning and 0 or more for trace messages, so traces are dropped.
  if (level < 0) onError(info);
}

void installTrap(ErrorTrap& trap, jpeg_common_struct& info) {
  // jpeg_std_error fills the whole manager, so the two callbacks must be set after it.
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = onError;
  trap.manager.emit_message = onMessage;
  trap.message[0] = '\0';
}

// Decodes into `out`; false with trap.message filled on failure.
bool decodeInto(std::span<const uint8_t> data, Bitmap& out, ErrorTrap& trap) {
  jpeg_decompress_struct info;
  installTrap(trap, *reinterpret_cast<jpeg_common_struct*>(&info));
  // setjmp gives 0 on the first pass and 1 when onError jumps back from a libjpeg call below.
  if (setjmp(trap.back)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  // Set between header and start: jpeg_read_header picks a default output format, and
  // jpeg_start_decompress goes by the one it finds.
  info.out_color_space = JCS_EXT_BGRX;  // the byte order of a little-endian 0x00RRGGBB word
  jpeg_start_decompress(&info);
  // Checked before setSize makes room for the pixels. This refusal does not come through onError,
  // so it writes its own message and destroys the object itself.
  if (int(info.output_width) > Bitmap::maxSide || int(info.output_height) > Bitmap::maxSide) {
    std::snprintf(trap.message, sizeof trap.message, "picture of %u x %u pixels is too large",
                  info.output_width, info.output_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  out.setSize(int(info.output_width), int(info.output_height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(out.scanLine(int(info.output_scanline)));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// jpeg_mem_dest allocates with malloc when bytes starts out null, hence free rather than delete[].
struct EncodedBuffer {
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  ~EncodedBuffer() { std::free(bytes); }
};

bool encodeInto(const Bitmap& bitmap, int quality, EncodedBuffer& out, ErrorTrap& trap) {
  jpeg_compress_struct info;
  installTrap(trap, *reinterpret_cast<jpeg_common_struct*>(&info));
  if (setjmp(trap.back)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &out.bytes, &out.size);
  info.image_width = JDIMENSION(bitmap.width());
  info.image_height = JDIMENSION(bitmap.height());
  // Four bytes a pixel, the unused one included, to agree with JCS_EXT_BGRX. Both must be set
  // before jpeg_set_defaults, which reads the colour space.
  info.input_components = rgbComponents + 1;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  // Comes after jpeg_set_defaults, which would put the library's own quality back.
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto row = reinterpret_cast<JSAMPROW>(const_cast<PixelWord*>(bitmap.scanLine(int(info.next_scanline))));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ImageFileError("cannot open the picture file " + path);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

Bitmap decodeJpeg(std::span<const uint8_t> data) {
  if (data.empty()) throw ImageFileError("JPEG data is empty");
  Bitmap bitmap;
  ErrorTrap trap;
  if (!decodeInto(data, bitmap, trap))
    throw ImageFileError(std::string("JPEG data is not a valid picture: ") + trap.message);
  return bitmap;
}

std::vector<uint8_t> encodeJpeg(const Bitmap& bitmap, int quality) {
  if (bitmap.empty()) throw ImageFileError("cannot encode an empty bitmap as JPEG");
  EncodedBuffer buffer;
  ErrorTrap trap;
  if (!encodeInto(bitmap, std::clamp(quality, minQuality, maxQuality), buffer, trap))
    throw ImageFileError(std::string("JPEG encoding failed: ") + trap.message);
  return std::vector<uint8_t>(buffer.bytes, buffer.bytes + buffer.size);
}

void JpegImage::loadFromBytes(std::span<const uint8_t> data) {
  // Decoding comes first, so data that fails to decode leaves the current picture and stream as
  // they were.
  Bitmap decoded = decodeJpeg(data);
  bitmap_ = std::move(decoded);
  encoded_.assign(data.begin(), data.end());
}

void JpegImage::loadFromFile(const std::string& path) {
  std::vector<uint8_t> data = readFile(path);
  try {
    loadFromBytes(data);
  } catch (const ImageFileError& e) {
    throw ImageFileError(path + ": " + e.what());
  }
}

void JpegImage::assign(const Bitmap& bitmap) {
  bitmap_ = bitmap;
  encoded_.clear();
}

void JpegImage::setCompressionQuality(int quality) {
  quality_ = std::clamp(quality, minQuality, maxQuality);
  encoded_.clear();
}

std::vector<uint8_t> JpegImage::saveToBytes() const {
  if (!encoded_.empty()) return encoded_;
  return encodeJpeg(bitmap_, quality_);
}

void JpegImage::saveToFile(const std::string& path) const {
  // The bytes are made before the file is opened, so a failed encoding does not truncate an
  // existing file.
  std::vector<uint8_t> data = saveToBytes();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  if (!out) throw ImageFileError("cannot write the picture file " + path);
}

}  // namespace zp
