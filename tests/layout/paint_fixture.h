// Formats and pages built in code for the painter tests, and helpers that
// paint them into recordings and pick out operations.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/sys/gbk.h"
#include "rptframe/layout/paint_helpers.h"
#include "rptframe/layout/report_records.h"

namespace painttest {

using namespace rpt;

inline const zp::Font& songTi() {
  static const zp::Font font = [] {
    zp::Font f("宋体", 0);
    f.setSize(9);
    return f;
  }();
  return font;
}

// A table of the given column widths and row heights starting at (left, top);
// every cell has solid one-pixel black borders.
inline TFEditDataRec tableFormat(std::vector<int> widths, std::vector<int> heights, int left = 40, int top = 100) {
  TFEditDataRec f;
  f.PageWidth = 794;
  f.PageHeight = 1123;
  f.DefaultFont = &songTi();
  int x = left;
  for (int w : widths) {
    f.Cols.push_back({x, x + w, 0, "", double(w)});
    x += w;
  }
  int y = top;
  for (int h : heights) {
    f.Rows.push_back({y, y + h, kBandFirstBody, "", 0});
    y += h;
  }
  f.ColCount = int32_t(widths.size());
  f.RowCount = int32_t(heights.size());
  f.Cells.resize(widths.size() * heights.size());
  for (RCellRec& c : f.Cells) {
    c.BottomStyle = c.RightStyle = pcSolid;
    c.BottomWidth = c.RightWidth = 1;
    c.FontName = "宋体";
    c.FontSize = 9;
  }
  return f;
}

inline RCellRec& cellAt(TFEditDataRec& f, int r, int c) { return f.Cells[size_t(r * f.ColCount + c)]; }

inline zp::PageRecording record(int w, int h, const std::function<void(zp::Canvas&)>& paint) {
  zp::PageRecording recording(w, h);
  zp::Canvas canvas(recording);
  canvas.font() = songTi();
  canvas.brush().style = zp::BrushStyle::Clear;
  paint(canvas);
  return recording;
}

inline std::vector<const zp::DrawOp*> opsOf(const zp::PageRecording& r, zp::DrawOpKind kind) {
  std::vector<const zp::DrawOp*> out;
  for (const zp::DrawOp& op : r.ops())
    if (op.kind == kind) out.push_back(&op);
  return out;
}

// The text operations, their texts as GBK.
inline std::vector<std::string> textsOf(const zp::PageRecording& r) {
  std::vector<std::string> out;
  for (const zp::DrawOp* op : opsOf(r, zp::DrawOpKind::Text)) out.push_back(zp::utf8ToGbk(op->line.utf8));
  return out;
}

inline const zp::DrawOp* textOp(const zp::PageRecording& r, const std::string& gbk) {
  for (const zp::DrawOp* op : opsOf(r, zp::DrawOpKind::Text))
    if (zp::utf8ToGbk(op->line.utf8) == gbk) return op;
  return nullptr;
}

}  // namespace painttest
