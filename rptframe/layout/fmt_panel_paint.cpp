// The format panel's page: pictures, grid, table, header and footer lines and
// free elements, in this order, each step reading the record afresh.
#include <cstdio>

#include "rptframe/layout/fmt_panel.h"
#include "rptframe/layout/paint_helpers.h"
#include "rptframe/layout/units.h"

namespace rpt {
namespace {

constexpr int kMaxGridCentimetres = 100;
constexpr int kPlaceholderCharHeight = 20;

class FormatPainter {
 public:
  // Nothing is copied from the canvas, the record or the base font, so all three must outlive the
  // painter; what one step draws lies under what the following steps draw.
  FormatPainter(zp::Canvas& canvas, const TFEditDataRec& format, const zp::Font& panelFont)
      : c_(canvas), f_(format), table_(format), base_(format.DefaultFont ? *format.DefaultFont : panelFont) {}

  void paint() {
    c_.brush().style = zp::BrushStyle::Clear;  // as the panel's background leaves it
    pictures();
    // The pen is set before this test, so it is left silver and dotted whether or not the grid
    // shows.
    grid();
    if (paintsTableGrid(f_.LayoutKind)) tableCells();
    if (paintsHeaderFooter(f_.LayoutKind)) headerFooterLines();
    elementTexts(f_.Texts, f_.TextCount, false);
    elementTexts(f_.Fields, f_.FieldCount, true);
    rectangles();
    lines();
    maps();
    placeholders();
  }

 private:
  ImageHolder* holder(size_t i) const { return i < f_.PicImages.size() ? f_.PicImages[i] : nullptr; }
  // A picture of height 0 counts as none, just like a null holder or an index past the holder
  // array.
  bool hasPicture(size_t i) const {
    ImageHolder* h = holder(i);
    return h && h->height() != 0;
  }

  void pictures() {
    if (f_.PicPlaceholders || !f_.PicStream1 || f_.PicStream1->empty()) return;
    auto pics = counted(f_.Pics, f_.PicCount);
    for (size_t i = 0; i < pics.size(); ++i) {
      if (isHidden(pics[i].Options) || !hasPicture(i)) continue;
      ImageHolder& h = *holder(i);
      h.drawStretched(c_, fittedPictureRect(elementRect(pics[i]), h.width(), h.height(), pics[i].Options));
    }
  }

  void grid() {
    c_.pen() = {kSilver, 1, zp::PenStyle::Dot, zp::PenMode::Copy};
    if (!f_.ShowGrid) return;
    for (int n = 1; n <= kMaxGridCentimetres; ++n) {
      int t = ConvertUnits(n * 100, 96, mmLoMetric, mmPixel);
      // Stops only when t is past both sizes. On a page 800 wide and 600 high, t = 700 still gives
      // a vertical line but no horizontal one.
      if (t > f_.PageWidth && t > f_.PageHeight) break;
      if (t <= f_.PageWidth) line(t, 0, t, f_.PageHeight);
      if (t <= f_.PageHeight) line(0, t, f_.PageWidth, t);
    }
  }

  void tableCells() {
    int32_t rows = table_.rowCount(), cols = table_.colCount();
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < cols; ++c) {
        const RCellRec* k = table_.cell(r, c);
        if (!k) continue;
        zp::Rect x = table_.cellRect(r, c);
        bool joined = k->Options & (opJoinedLeft | opJoinedUp);
        // Texts appear only in inner cells: with 5 rows these are rows 1 to 3, from column 1 on. A
        // cell joined to its left or upper neighbour is skipped, since the first cell of the span
        // draws its text over the whole span.
        if (!joined && c > 0 && r > 0 && r < rows - 1 && !k->Text.empty()) {
          x.right = table_.col(table_.spanLastCol(r, c)).EndPos;
          x.bottom = table_.row(table_.spanLastRow(r, c)).EndPos;
          Color color = (k->Options & opOwnColor) ? k->FontColor : kGrey;
          c_.setFont(elementFont(base_, k->FontName, k->FontSize, k->FontStyle, color));
          // The text gets a copy of the rectangle because x, now widened to the span, still places
          // the edge lines below.
          zp::Rect box = x;
          c_.drawText(k->Text, box, textFlagsOf(k->Options));
        }
        // In the middle rows an edge between two joined cells is left out. With 5 rows, rows 0, 3
        // and 4 pass at once and only rows 1 and 2 ask about the row below, so joinedUp never gets
        // a row past the table.
        bool bottomEdge = r == 0 || r >= rows - 2 || !table_.joinedUp(r + 1, c);
        if (k->BottomStyle != pcClear && bottomEdge &&
            setShapePen(c_, k->BottomStyle, k->BottomWidth, k->BottomColor))
          line(x.left - 1, x.bottom, x.right, x.bottom);
        // Same rule for columns; testing for the last column first keeps c + 1 inside the table.
        bool rightEdge = c == 0 || c == cols - 1 || !table_.joinedLeft(r, c + 1);
        if (k->RightStyle != pcClear && rightEdge &&
            setShapePen(c_, k->RightStyle, k->RightWidth, k->RightColor))
          line(x.right, x.top - 1, x.right, x.bottom);
      }
  }

  void headerFooterLines() {
    if (f_.HeaderHeight <= 0 && f_.FooterHeight <= 0) return;
    c_.pen() = {kSilver, 1, zp::PenStyle::DashDotDot, zp::PenMode::NotXor};
    if (f_.HeaderHeight > 0) line(0, f_.HeaderHeight, f_.PageWidth, f_.HeaderHeight);
    if (f_.FooterHeight > 0) line(0, f_.footerLineY(), f_.PageWidth, f_.footerLineY());
    // Puts the mode back, as the pen stays on the canvas and later drawing must replace pixels,
    // not combine with them.
    c_.pen().mode = zp::PenMode::Copy;
  }

  // With fields set, the text is grey in place of the element's own colour. The dotted box is
  // drawn even for an element without text.
  void elementTexts(const std::vector<RFieldRec>& elements, int32_t count, bool fields) {
    for (const RFieldRec& e : counted(elements, count)) {
      c_.pen() = {kGrey, 1, zp::PenStyle::Dot, zp::PenMode::Copy};
      c_.brush().style = zp::BrushStyle::Clear;
      c_.rectangle(e.Left, e.Top, e.Right, e.Bottom);
      if (e.Text.empty()) continue;
      c_.setFont(elementFont(base_, e.FontName, e.FontSize, e.FontStyle, fields ? kGrey : e.FontColor));
      zp::Rect box = elementRect(e);
      c_.drawText(e.Text, box, textFlagsOf(e.Options));
    }
  }

  void rectangles() {
    for (const RShapeRec& s : counted(f_.Rects, f_.RectCount)) {
      if (!setShapePen(c_, s.PenStyle, s.PenWidth, s.PenColor)) continue;
      c_.brush().style = zp::BrushStyle::Clear;
      c_.rectangle(s.Left, s.Top, s.Right, s.Bottom);
    }
  }

  void lines() {
    for (const RShapeRec& s : counted(f_.Lines, f_.LineCount))
      if (setShapePen(c_, s.PenStyle, s.PenWidth, s.PenColor)) line(s.Left, s.Top, s.Right, s.Bottom);
  }

  void maps() {
    for (const RMapRec& m : counted(f_.Maps, f_.MapCount)) {
      c_.pen() = {kTeal, 1, zp::PenStyle::Dot, zp::PenMode::Copy};
      c_.brush() = {kTeal, zp::BrushStyle::DiagCross};
      c_.rectangle(m.Left, m.Top, m.Right, m.Bottom);
      // A hatch left in the brush would also fill shapes drawn later.
      c_.brush().style = zp::BrushStyle::Clear;
    }
  }

  void placeholders() {
    auto pics = counted(f_.Pics, f_.PicCount);
    for (size_t i = 0; i < pics.size(); ++i) {
      // In placeholder mode each counted picture gets a box; otherwise only those whose holder has
      // no picture do.
      if (!f_.PicPlaceholders && hasPicture(i)) continue;
      const RMapRec& p = pics[i];
      c_.pen() = {kSilver, 2, zp::PenStyle::Solid, zp::PenMode::Copy};
      c_.brush() = {kTeal, zp::BrushStyle::Vertical};
      c_.rectangle(p.Left, p.Top, p.Right, p.Bottom);
      c_.brush().style = zp::BrushStyle::Clear;
      zp::Font font = base_;
      font.setHeight(-kPlaceholderCharHeight);
      font.setColor(kRed);
      font.setStyles(zp::fsBold);
      c_.setFont(font);
      char label[32];
      // Numbers start at 1, so index 0 is labelled 图1; even a 20-digit number fits the 32 bytes.
      std::snprintf(label, sizeof label, "图%zu", i + 1);
      zp::Rect box = elementRect(p);
      c_.drawText(label, box, zp::dtCenter | zp::dtVCenter | zp::dtSingleLine);
    }
  }

  void line(int x1, int y1, int x2, int y2) { drawLine(c_, x1, y1, x2, y2); }

  zp::Canvas& c_;
  const TFEditDataRec& f_;
  TableView table_;
  const zp::Font& base_;
};

}  // namespace

void paintFormat(zp::Canvas& canvas, const TFEditDataRec& format, const zp::Font& panelFont) {
  FormatPainter(canvas, format, panelFont).paint();
  // Comes last so that the overlay lies over the finished page.
  paintEditOverlay(canvas, format);
}

}  // namespace rpt
