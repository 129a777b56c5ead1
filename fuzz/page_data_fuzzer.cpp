// Feeds arbitrary page data to the page reader. The input is the element
// block; Data entry 3 holds a small JPEG, entry 4 a few broken JPEG bytes,
// entry 5 a string, so picture lines can name good and bad pictures. Every
// failure must be a PageDataError, and whatever was read must be counted
// within its arrays, with a holder behind every counted picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/jpeg.h"
#include "rptframe/layout/page_data.h"

namespace {

const zp::ByteArray& smallJpeg() {
  static const zp::ByteArray jpeg = zp::encodeJpeg(zp::Bitmap(6, 4, zp::clNavy));
  return jpeg;
}

void check(bool condition) {
  if (!condition) std::abort();
}

void checkPage(const rpt::TRModiDataRec& page, const std::vector<std::unique_ptr<rpt::ImageHolder>>& slots) {
  check(page.CellCount >= 0 && size_t(page.CellCount) <= page.Cells.size());
  check(page.LineCount >= 0 && size_t(page.LineCount) <= page.Lines.size());
  check(page.RectCount >= 0 && size_t(page.RectCount) <= page.Rects.size());
  check(page.PicCount >= 0 && page.PicCount <= rpt::kMaxPagePictures);
  check(size_t(page.PicCount) <= page.Pics.size() && size_t(page.PicCount) <= page.PicImages.size());
  for (int32_t i = 0; i < page.PicCount; ++i) {
    check(page.PicImages[size_t(i)] != nullptr && page.PicImages[size_t(i)] == slots[size_t(i)].get());
  }
  for (const rpt::RMCellRec& cell : rpt::counted(page.Cells, page.CellCount)) {
    check(cell.Kind <= rpt::mkField && cell.FontName.size() <= 255 && cell.LinkName.size() <= 255);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zp::AnyArray pageData = {
      zp::Variant::null(),
      zp::Variant::null(),
      zp::Variant::bytes(zp::ByteArray(data, data + size)),
      zp::Variant::bytes(smallJpeg()),
      zp::Variant::bytes(zp::ByteArray(smallJpeg().begin(), smallJpeg().begin() + 40)),
      zp::Variant::string("BMP:("),
  };
  zp::Font font("宋体", 0);
  font.setSize(9);
  rpt::TRModiDataRec page;
  page.UseLinkNames = size > 0 && (data[0] & 1);
  std::vector<std::unique_ptr<rpt::ImageHolder>> slots(rpt::kMaxPagePictures);
  for (int pass = 0; pass < 2; ++pass) {  // a second read appends to the first
    try {
      rpt::PreviewPageDataRead(pageData, 0, font, page, slots);
    } catch (const rpt::PageDataError& error) {
      check(error.line() >= 1 && error.what()[0] != '\0');
    }
    checkPage(page, slots);
  }
  return 0;
}
