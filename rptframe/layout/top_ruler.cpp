/*
 * Draws the scales, separators and labels of both editor rulers. TTopRuler::paint picks the ruler
 * by the panel's alignment and passes the record and its own size to a paint function, which
 * builds a RulerPainter for that one call. The painter computes in page pixels and applies the
 * scroll offset when it draws. The canvas's font, pen and brush are shared state: each step sets
 * what it needs, the font before any text is measured, and nothing is restored afterwards.
 */
#include "rptframe/layout/top_ruler.h"

#include <memory>

#include "platform/gui/system_colors.h"
#include "rptframe/layout/paint_helpers.h"
#include "rptframe/layout/palette.h"
#include "rptframe/layout/units.h"

namespace rpt {
namespace {

constexpr int kMaxCentimetres = 100;
constexpr int kMaxMillimetres = 1000;
constexpr int kScalePoints = 8;
constexpr int kColumnLabelPoints = 12;
constexpr int kRowLabelPoints = 10;

// Each mark is converted from the page origin, so rounding errors do not add up: 1 cm gives 38
// pixels (37.8 rounded), but 10 cm gives 378, not 380.
int centimetres(int n) { return ConvertUnits(n * 100, 96, mmLoMetric, mmPixel); }
int millimetres(int n) { return ConvertUnits(n * 10, 96, mmLoMetric, mmPixel); }

// A millimetre tick: 5 pixels each centimetre, 4 at the half, 3 on even millimetres, else 2.
int tickLength(int mm) { return mm % 10 == 0 ? 5 : mm % 5 == 0 ? 4 : mm % 2 == 0 ? 3 : 2; }

// Holds references to the canvas and the record, so it must not outlive the call that made it.
class RulerPainter {
 public:
  RulerPainter(zp::Canvas& canvas, const TFEditDataRec& format, int w, int h, Color face)
      : c_(canvas), f_(format), table_(format), W(w), H(h), face_(face) {}

  void top() {
    if (f_.ShowGrid) {
      scaleFont();
      for (int i = 0; i <= kMaxCentimetres; ++i) {
        int d = centimetres(i);
        if (d > f_.PageWidth) break;
        // Scrolled-off marks must be skipped, not left to fall outside the ruler: with
        // RulerOriginX 30 and ScrollX 200, page x 189 would still map to 19 and show up before the
        // page's left edge.
        if (d < f_.ScrollX) continue;
        std::string text = std::to_string(i);
        zp::Size size = c_.textExtent(text);
        write(mapX(d) - size.cx / 2, H - size.cy - 5, text);
      }
      tickPen();
      for (int j = 0; j <= kMaxMillimetres; ++j) {
        int e = millimetres(j);
        if (e > f_.PageWidth) break;
        if (e >= f_.ScrollX) line(mapX(e), H - tickLength(j), mapX(e), H);
      }
    }
    // The labels come after the scale because labelFont sets bold and scaleFont does not reset it;
    // in the other order the scale numbers would be bold too.
    if (f_.LayoutKind == lkTable || f_.LayoutKind == lkLetteredTable) columnLabels();
  }

  void left() {
    if (f_.ShowGrid) {
      scaleFont();
      for (int i = 0; i <= kMaxCentimetres; ++i) {
        int d = centimetres(i);
        if (d > f_.PageHeight) break;
        // The number 0 is left out: centred on page y 0, its upper half would lie above the ruler.
        if (i == 0 || d < f_.ScrollY) continue;
        std::string text = std::to_string(i);
        zp::Size size = c_.textExtent(text);
        write(W - size.cx - 6, d - f_.ScrollY - size.cy / 2, text);
      }
      tickPen();
      for (int j = 0; j <= kMaxMillimetres; ++j) {
        int e = millimetres(j);
        if (e > f_.PageHeight) break;
        if (e >= f_.ScrollY) line(W - tickLength(j), e - f_.ScrollY, W, e - f_.ScrollY);
      }
    }
    if (f_.LayoutKind == lkTable) rowBands();
    if (f_.LayoutKind == lkLetteredTable) rowLetters();
    headerFooter();
  }

 private:
  // Page x to ruler x: with RulerOriginX 30 and ScrollX 200, page x 500 is drawn at 330. The left
  // ruler has no such origin; there a page y only loses ScrollY.
  int mapX(int x) const { return x + f_.RulerOriginX - f_.ScrollX; }

  void scaleFont() {
    zp::Font& font = c_.font();
    font.setSize(kScalePoints);
    font.setColor(zp::clInfoBk);
  }
  void labelFont(int points) {
    zp::Font& font = c_.font();
    font.setSize(points);
    font.setColor(kMaroon);
    font.setStyles(zp::fsBold);
  }
  void tickPen() { c_.pen() = {zp::clBlack, 1, zp::PenStyle::Solid, zp::PenMode::Copy}; }
  void linePen(Color color) { c_.pen() = {color, 1, zp::PenStyle::Solid, zp::PenMode::Copy}; }
  void across(int y, Color color) {
    linePen(color);
    line(0, y, W, y);
  }
  // A ridge: white just above y, the shadow just below.
  void ridge(int y, Color shadow) {
    across(y - 1, zp::clWhite);
    across(y + 1, shadow);
  }

  // Texts go on the ruler's face colour.
  void write(int x, int y, const std::string& text) {
    c_.brush() = {face_, zp::BrushStyle::Solid};
    c_.textOut(x, y, text);
  }
  void writeClipped(const zp::Rect& r, const std::string& text) {
    c_.brush() = {face_, zp::BrushStyle::Solid};
    c_.textRect(r, r.left, r.top, text);
  }

  void columnLabels() {
    labelFont(kColumnLabelPoints);
    for (int32_t c = 0; c < table_.colCount(); ++c) {
      const RColumnRec& col = table_.col(c);
      if (col.EndPos > f_.ScrollX) {
        linePen(zp::clWhite);
        line(mapX(col.EndPos) - 1, 0, mapX(col.EndPos) - 1, H);
        linePen(zp::cl3DDkShadow);
        line(mapX(col.EndPos) + 1, 2, mapX(col.EndPos) + 1, H);
      }
      // Column 0 is the frame column: it gets the separator at its right edge but no letter, so
      // column 1 is "A".
      if (c < 1) continue;
      std::string label = letterLabel(c - 1);
      zp::Size size = c_.textExtent(label);
      // A label at least as wide as the column starts at the column's left edge and is clipped at
      // its right edge. Otherwise it is centred: a 12-pixel label in a column from 100 to 180
      // starts at 134. Either way it is dropped once its start is scrolled off.
      if (size.cx >= col.Extent) {
        if (col.StartPos > f_.ScrollX)
          writeClipped({mapX(col.StartPos), (H - size.cy) / 2, mapX(col.EndPos), H}, label);
      } else {
        int x = (col.StartPos + col.EndPos - size.cx) / 2;
        if (x > f_.ScrollX) write(mapX(x), (H - size.cy) / 2, label);
      }
    }
  }

  // A label centred between page rows y0 and y1, or clipped to them when it
  // does not fit.
  void centredLabel(const std::string& label, int y0, int y1) {
    zp::Size size = c_.textExtent(label);
    int x = (W - size.cx) / 2;
    if (y1 - y0 > size.cy) {
      int y = (y0 + y1 - size.cy) / 2;
      if (y > f_.ScrollY) write(x, y - f_.ScrollY, label);
    } else if (y0 > f_.ScrollY) {
      writeClipped({x, y0 - f_.ScrollY, W, y1 - f_.ScrollY}, label);
    }
  }

  void rowSeparator(const RColumnRec& row) {
    if (row.EndPos > f_.ScrollY) ridge(row.EndPos - f_.ScrollY, zp::clBtnShadow);
  }

  // Joins neighbouring rows of equal band value under one label. v is the value of the current run
  // and y0 its top; a label is drawn only where the next row's value differs. With row values 0,
  // 1, 1, 2, 0, row 0 joins the title run because v starts at kBandTitle, the title label spans
  // from HeaderHeight to the top of row 3, row 3 gets the headings label, and the last row, of
  // value 0, has none.
  void rowBands() {
    labelFont(kRowLabelPoints);
    int32_t rows = table_.rowCount();
    int y0 = f_.HeaderHeight;
    int32_t v = kBandTitle;
    for (int32_t r = 0; r < rows; ++r) {
      const RColumnRec& row = table_.row(r);
      rowSeparator(row);
      bool last = r == rows - 1;
      // The last row has no successor to read; it always ends its run.
      int32_t next = last ? 0 : bandValueOf(table_.row(r + 1).BandFlags);
      if (!last && next == v) continue;
      std::string label(bandLabel(bandValueOf(row.BandFlags)));
      int y1 = row.EndPos;
      if (!last) {
        across(row.EndPos - f_.ScrollY, kMaroon);
        y1 = table_.row(r + 1).StartPos;
      }
      if (!label.empty()) centredLabel(label, y0, y1);
      y0 = y1;
      v = next;
    }
  }

  void rowLetters() {
    labelFont(kRowLabelPoints);
    int32_t rows = table_.rowCount();
    for (int32_t r = 0; r < rows; ++r) {
      const RColumnRec& row = table_.row(r);
      rowSeparator(row);
      across(row.EndPos - f_.ScrollY, zp::cl3DDkShadow);
      // The first and last rows are frame rows without a letter: of six rows, 1 to 4 get "A" to
      // "D".
      if (r >= 1 && r <= rows - 2) centredLabel(letterLabel(r - 1), row.StartPos, row.EndPos);
    }
  }

  void headerFooter() {
    labelFont(kRowLabelPoints);
    if (f_.HeaderHeight > 0) {
      ridge(f_.HeaderHeight - f_.ScrollY, zp::clBtnShadow);
      std::string label = "页眉";
      zp::Size size = c_.textExtent(label);
      int x = (W - size.cx) / 2;
      if (size.cy < f_.HeaderHeight) {
        int y = (f_.HeaderHeight - size.cy) / 2;
        if (y > f_.ScrollY) write(x, y - f_.ScrollY, label);
      } else {
        writeClipped({x, -f_.ScrollY, W, f_.HeaderHeight - f_.ScrollY}, label);
      }
    }
    if (f_.FooterHeight > 0) {
      int F = f_.footerLineY();
      ridge(F - f_.ScrollY, zp::clBtnShadow);
      std::string label = "页脚";
      zp::Size size = c_.textExtent(label);
      int x = (W - size.cx) / 2;
      if (size.cy < f_.FooterHeight) {
        // Centres the label between the footer line and the page's bottom: with PageHeight 1123,
        // FooterHeight 60 and a 14-pixel text, it starts at 1086.
        int y = f_.PageHeight - (f_.FooterHeight + size.cy) / 2;
        if (y > f_.ScrollY) write(x, y - f_.ScrollY, label);
      } else {
        writeClipped({x, F - f_.ScrollY, W, f_.PageHeight - f_.ScrollY}, label);
      }
    }
  }

  void line(int x1, int y1, int x2, int y2) { drawLine(c_, x1, y1, x2, y2); }

  zp::Canvas& c_;
  const TFEditDataRec& f_;
  TableView table_;
  int W, H;
  Color face_;
};

// The initializer runs once, during static initialization, and registers a factory that makes a
// ruler for a given parent.
const bool registered = [] {
  RegisterComponent("Samples", "TTopRuler", [](zp::WinControl* parent) { return std::make_unique<TTopRuler>(parent); });
  return true;
}();

}  // namespace

std::string letterLabel(int k) {
  if (k < 0) return {};
  if (k < 26) return std::string(1, char('A' + k));
  // The first letter counts from one and the second from zero: 26 gives "AA", 27 "AB", 52 "BA".
  // Two letters suffice up to 701, "ZZ". The braces make a string of these two characters;
  // parentheses would mean a repeat count and a character.
  return {char('A' + k / 26 - 1), char('A' + k % 26)};
}

void paintTopRuler(zp::Canvas& canvas, const TFEditDataRec& format, int W, int H, zp::Color face) {
  RulerPainter(canvas, format, W, H, face).top();
}

void paintLeftRuler(zp::Canvas& canvas, const TFEditDataRec& format, int W, int H, zp::Color face) {
  RulerPainter(canvas, format, W, H, face).left();
}

TTopRuler::TTopRuler(zp::WinControl* owner) : zp::Panel(owner) { EditData = nullptr; }

void TTopRuler::paint(zp::Canvas& canvas) {
  // The panel paints its background first; done later, it would cover the ruler.
  zp::Panel::paint(canvas);
  if (!EditData) return;
  if (align() == zp::Align::Top) paintTopRuler(canvas, *EditData, width(), height(), color());
  if (align() == zp::Align::Left) paintLeftRuler(canvas, *EditData, width(), height(), color());
}

}  // namespace rpt
