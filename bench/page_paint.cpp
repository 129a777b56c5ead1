// Painting report pages: an A4 format of 40 rows x 8 columns of cells in the
// format panel, and a rendered page of 400 cells with wrapped texts in the
// modification panel; each painted on a bitmap, recorded, and a recording
// played back. Goal: under 5 ms per page, recording no slower than painting.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gui/canvas.h"
#include "rptframe/layout/fmt_panel.h"
#include "rptframe/layout/modi_panel.h"

namespace {

using namespace rpt;

// One font for the whole process. a4Table stores its address in DefaultFont, so it has to outlive
// every format, which a function-local static does.
const zp::Font& songTi() {
  static zp::Font font = [] {
    zp::Font f("宋体", 0);
    f.setSize(9);
    return f;
  }();
  return font;
}

// 40 body rows x 8 body columns inside the frame, every cell with a text.
TFEditDataRec a4Table() {
  TFEditDataRec f;
  f.PageWidth = 794;
  f.PageHeight = 1123;
  f.ShowGrid = true;
  f.HeaderHeight = 80;
  f.FooterHeight = 60;
  f.DefaultFont = &songTi();
  const int cols = 10, rows = 42;
  // x runs on from column to column: the left edge column covers 20 to 30, eight body columns of
  // 90 reach 750, and the right edge column ends at 760, inside the 794 page width.
  for (int c = 0, x = 20; c < cols; ++c) {
    int w = c == 0 || c == cols - 1 ? 10 : 90;
    f.Cols.push_back({x, x + w, 0, "", double(w)});
    x += w;
  }
  // Rows stack the same way from y = 90: a 6 high edge row, 40 body rows of 22 up to 976, and a
  // last edge row ending at 982, above the footer that takes the bottom 60 of 1123.
  for (int r = 0, y = 90; r < rows; ++r) {
    int h = r == 0 || r == rows - 1 ? 6 : 22;
    f.Rows.push_back({y, y + h, kBandFirstBody, "", 0});
    y += h;
  }
  f.ColCount = cols;
  f.RowCount = rows;
  f.Cells.resize(size_t(cols * rows));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Cells are stored row by row, so row 2, column 3 is index 2 * 10 + 3 = 23. The resize above
      // must come first, since this only takes a reference to an existing cell.
      RCellRec& k = f.Cells[size_t(r * cols + c)];
      k.BottomWidth = k.RightWidth = 1;
      k.FontName = "宋体";
      k.FontSize = 9;
      // The alignment value cycles through 0, 1 and 2 across the columns, so one paint covers
      // three alignments.
      k.Options = (c % 3) << kHAlignShift;
      k.Text = c % 2 ? "金额合计" : "[凭证号]";
    }
  return f;
}

// 400 cells of 20 x 20 rows, half of them wrapped or justified texts, half numbers.
TRModiDataRec textPage() {
  TRModiDataRec page;
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 20; ++c) {
      RMCellRec k;
      // A step of 38 across and 55 down puts the last cell's right edge at 770 and its bottom at
      // 1110, so all cells fit the 794 x 1123 page.
      k.Left = 10 + c * 38;
      k.Top = 10 + r * 55;
      k.Right = k.Left + 38;
      k.Bottom = k.Top + 55;
      k.FontName = "宋体";
      k.FontSize = 9;
      // A checkerboard of texts and numbers. Columns 1, 5, 9, 13 and 17 get the Chinese text, and
      // only in even rows, so 50 cells hold it and 150 the justified English one.
      if ((r + c) % 2) {
        k.Text = c % 4 == 1 ? "收到某某公司货款含运费" : "pay the freight now";
        k.Options = c % 4 == 1 ? (3u << kVPlaceShift) : opJustified;
        k.ValueKind = 1;
      } else {
        // Row 3, column 5 gives "3035.5"; from row 1 on the values pass a thousand, so the
        // thousands option has something to do.
        k.Text = std::to_string(r * 1000 + c * 7) + ".5";
        k.Options = opThousands | (2u << kHAlignShift);
      }
      page.Cells.push_back(k);
    }
  page.CellCount = int32_t(page.Cells.size());
  return page;
}

// The bitmap is made once and each pass paints over the last one's picture. The canvas is new in
// each pass, so its font must be set again.
template <typename Paint>
void onBitmap(benchmark::State& state, Paint paint) {
  zp::Bitmap page(794, 1123, zp::clWhite);
  for (auto _ : state) {
    zp::Canvas canvas(page);
    canvas.font() = songTi();
    paint(canvas);
    benchmark::DoNotOptimize(page.data());
  }
}

template <typename Paint>
void recorded(benchmark::State& state, Paint paint) {
  // Overwritten in each pass, so the counter shows the operations of one recording, not a sum.
  size_t ops = 0;
  for (auto _ : state) {
    zp::PageRecording recording(794, 1123);
    zp::Canvas canvas(recording);
    canvas.font() = songTi();
    paint(canvas);
    ops = recording.size();
    benchmark::DoNotOptimize(recording.ops().data());
  }
  state.counters["ops"] = double(ops);
}

template <typename Paint>
void replayed(benchmark::State& state, Paint paint) {
  // The recording is made once, outside the loop, so only playback is timed. The inner block ends
  // the recording canvas before playback begins.
  zp::PageRecording recording(794, 1123);
  {
    zp::Canvas canvas(recording);
    canvas.font() = songTi();
    paint(canvas);
  }
  zp::Bitmap page(794, 1123, zp::clWhite);
  for (auto _ : state) {
    zp::Canvas canvas(page);
    recording.play(canvas);
    benchmark::DoNotOptimize(page.data());
  }
}

// Built on the first call and kept, so later passes paint the same object without building it
// again.
const TFEditDataRec& format() {
  static TFEditDataRec f = a4Table();
  return f;
}
const TRModiDataRec& pageData() {
  static TRModiDataRec p = textPage();
  return p;
}
void paintTable(zp::Canvas& c) { paintFormat(c, format(), songTi()); }
void paintCells(zp::Canvas& c) { paintPage(c, pageData()); }

void BM_FormatPaint(benchmark::State& s) { onBitmap(s, paintTable); }
void BM_FormatRecord(benchmark::State& s) { recorded(s, paintTable); }
void BM_FormatReplay(benchmark::State& s) { replayed(s, paintTable); }
void BM_PagePaint(benchmark::State& s) { onBitmap(s, paintCells); }
void BM_PageRecord(benchmark::State& s) { recorded(s, paintCells); }
void BM_PageReplay(benchmark::State& s) { replayed(s, paintCells); }

BENCHMARK(BM_FormatPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagePaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageReplay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
