// The page reader on a dense page: 2000 cells with font, option and text keys
// (a full A4 page of a wide ledger is about 1500), and on a page of ten
// 400 x 300 pictures; the brightness offset on an A4 picture at 150 dpi.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/jpeg.h"
#include "rptframe/layout/page_data.h"
#include "rptframe/layout/pic_pretreatment.h"

namespace {

constexpr int kCells = 2000;

// Four digits, zero-padded, as the fixed fields of a page-data line.
std::string field4(int value) {
  std::string digits = std::to_string(value);
  return std::string(4 - digits.size(), '0') + digits;
}

std::string cellLines() {
  std::string lines;
  for (int i = 0; i < kCells; ++i) {
    int left = i % 40 * 20, top = i / 40 * 20;
    lines += "CELL:(" + field4(left) + "," + field4(top) + "," + field4(left + 20) + "," + field4(top + 20) +
             ",fName=Song,fSize=10.5,fCharset=134,fColor=0000000255,fStyle=001,Options=0000000008,type=0,"
             "Formula=" + std::to_string(i) + ".25\r\n";
  }
  return lines;
}

zp::Variant bytesOf(const std::string& text) { return zp::Variant::bytes(zp::ByteArray(text.begin(), text.end())); }

void readPage(benchmark::State& state, const zp::AnyArray& data, int64_t elements) {
  zp::Font font("Song", 0);
  font.setSize(9);
  std::vector<std::unique_ptr<rpt::ImageHolder>> slots(rpt::kMaxPagePictures);
  for (auto _ : state) {
    rpt::TRModiDataRec page;
    rpt::PreviewPageDataRead(data, 0, font, page, slots);
    benchmark::DoNotOptimize(page.CellCount);
  }
  state.SetItemsProcessed(state.iterations() * elements);
}

void BM_ReadCells(benchmark::State& state) {
  const zp::AnyArray data = {zp::Variant::null(), zp::Variant::null(), bytesOf(cellLines())};
  readPage(state, data, kCells);
}
BENCHMARK(BM_ReadCells)->Unit(benchmark::kMillisecond);

void BM_ReadPictures(benchmark::State& state) {
  std::string lines;
  for (int i = 0; i < rpt::kMaxPagePictures; ++i) lines += "BMP:(0000,0000,0400,0300,000003,0000000000\n";
  zp::AnyArray data = {zp::Variant::null(), zp::Variant::null(), bytesOf(lines),
                       zp::Variant::bytes(zp::encodeJpeg(zp::Bitmap(400, 300, zp::clTeal)))};
  readPage(state, data, rpt::kMaxPagePictures);
}
BENCHMARK(BM_ReadPictures)->Unit(benchmark::kMillisecond);

void BM_Brightness(benchmark::State& state) {
  zp::Bitmap bitmap(1240, 1754, zp::clGray);  // A4 at 150 dpi
  for (auto _ : state) {
    rpt::applyBrightness(bitmap, (state.iterations() & 1) ? 40 : -40);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(bitmap.width()) * bitmap.height());
}
BENCHMARK(BM_Brightness)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
