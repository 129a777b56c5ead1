// The overlay of the editor's state over the painted format. Overlays draw in
// not-xor mode with no fill, so the host erases one by drawing it again; the
// line states mark their end points in mask mode.
#include "rptframe/layout/fmt_panel.h"
#include "rptframe/layout/paint_helpers.h"

namespace rpt {
namespace {

constexpr int kHandleHalf = 2;
constexpr int kMarkerHalf = 4;

// Draws the overlay for one EditType and is used for a single call. The drawing methods expect the
// clear brush and the black not-xor pen of width 1 that paint() sets up, and change them only
// where a state needs something else.
class OverlayPainter {
 public:
  OverlayPainter(zp::Canvas& canvas, const TFEditDataRec& format) : c_(canvas), f_(format), table_(format) {}

  void paint() {
    c_.brush().style = zp::BrushStyle::Clear;
    overlayPen(zp::clBlack);
    stateOverlay();
    // Needed again because gridMarker() leaves a solid brush. The pen goes back to copy mode here,
    // but its colour and style stay as the last state set them.
    c_.brush().style = zp::BrushStyle::Clear;
    c_.pen().mode = zp::PenMode::Copy;
  }

 private:
  // The states, grouped by what they show.
  void stateOverlay() {
    // Table states draw nothing when the layout kind has no table grid; etTopDef shares the row
    // guide but depends on the header and footer instead.
    bool table = paintsTableGrid(f_.LayoutKind);
    switch (f_.EditType) {
      case etColDef:
        if (table) columnGuide();
        break;
      case etRowDef:
        if (table) rowGuide();
        break;
      case etTopDef:
        if (paintsHeaderFooter(f_.LayoutKind)) rowGuide();
        break;
      case etColSel:
        if (table) columnBar();
        break;
      case etRowSel:
        if (table) rowBar();
        break;
      case etCellSel:
        if (table) cellTint();
        break;
      case etDrawLine:
        if (table) gridMarker();
        break;
      case etSelText: case etDefText: case etDraText:
        element(f_.Texts, f_.TextCount, f_.SelText, true);
        break;
      case etSelField: case etDefField: case etDraField:
        element(f_.Fields, f_.FieldCount, f_.SelField, true);
        break;
      case etSelRect: case etDefRect: case etDraRect:
        element(f_.Rects, f_.RectCount, f_.SelRect, true);
        break;
      case etSelMap: case etDefMap: case etDraMap:
        element(f_.Maps, f_.MapCount, f_.SelMap, true);
        break;
      case etSelPic: case etDefPic: case etDraPic:
        element(f_.Pics, f_.PicCount, f_.SelPic, false);
        break;
      case etSelLine: case etDefLine: case etDraLine:
        lineStates();
        break;
      default:
        break;  // etNone, etRptSel: no overlay
    }
  }

  // Replaces the whole pen, so it also ends the mask mode set in lineStates() and any earlier dash
  // style.
  void overlayPen(Color color, zp::PenStyle style = zp::PenStyle::Solid) {
    c_.pen() = {color, 1, style, zp::PenMode::NotXor};
  }

  // Converts the ruler position to a page position: drag 150, origin 30 and scroll 200 give x =
  // 320.
  void columnGuide() {
    int x = f_.RulerDragX - f_.RulerOriginX + f_.ScrollX;
    line(x, 0, x, f_.PageHeight);
  }
  void rowGuide() {
    int y = f_.RulerDragY + f_.ScrollY;
    line(0, y, f_.PageWidth, y);
  }

  // Covers the column with a single line as wide as the column: from 100 to 160 the pen is 60 wide
  // and centred on x = 130. rowBar() does the same across the page.
  void columnBar() {
    if (f_.SelCol < 0 || f_.SelCol >= table_.colCount()) return;
    const RColumnRec& col = table_.col(f_.SelCol);
    c_.pen().width = col.EndPos - col.StartPos;
    int x = (col.StartPos + col.EndPos) / 2;
    line(x, 0, x, f_.PageHeight);
    // paint() does not reset the width, so it is put back here.
    c_.pen().width = 1;
  }
  void rowBar() {
    if (f_.SelRow < 0 || f_.SelRow >= table_.rowCount()) return;
    const RColumnRec& row = table_.row(f_.SelRow);
    c_.pen().width = row.EndPos - row.StartPos;
    int y = (row.StartPos + row.EndPos) / 2;
    line(0, y, f_.PageWidth, y);
    c_.pen().width = 1;
  }

  void cellTint() {
    int32_t r = f_.SelRow, c = f_.SelCol;
    if (r < 0 || c < 0 || r >= table_.rowCount() || c >= table_.colCount()) return;
    // The last row is raised to r at least, so the loop below never ends on a row above the
    // selected one.
    int32_t lastCol = table_.spanLastCol(r, c), lastRow = std::max(table_.spanLastRow(r, c), r);
    int left = table_.col(c).StartPos, right = table_.col(lastCol).EndPos;
    overlayPen(kNavy);
    // Stops before EndPos, so each pixel row is inverted once: 50 to 80 draws 30 lines, 50 to 79.
    for (int y = table_.row(r).StartPos; y < table_.row(lastRow).EndPos; ++y) line(left, y, right, y);
  }

  // Marks the lower right corner of the cell at MarkRow and MarkCol; a corner at x = 200 gives a
  // square from 196 to 204.
  void gridMarker() {
    if (f_.MarkCol < 0 || f_.MarkRow < 0 || f_.MarkCol >= table_.colCount() || f_.MarkRow >= table_.rowCount())
      return;
    int x = table_.col(f_.MarkCol).EndPos, y = table_.row(f_.MarkRow).EndPos;
    overlayPen(kRed);
    c_.brush() = {kRed, zp::BrushStyle::Solid};
    c_.rectangle(x - kMarkerHalf, y - kMarkerHalf, x + kMarkerHalf, y + kMarkerHalf);
  }

  void handle(int x, int y) { c_.rectangle(x - kHandleHalf, y - kHandleHalf, x + kHandleHalf, y + kHandleHalf); }

  // Texts, fields, rectangles, maps and pictures: handles and outline of the
  // selected element, the band of one being drawn, the outline of one dragged.
  template <typename Element>
  void element(const std::vector<Element>& elements, int32_t count, int32_t selected, bool dashed) {
    auto list = counted(elements, count);
    // The index is checked against the list from counted(), and a negative one is ruled out before
    // the cast to size_t.
    const Element* e = selected >= 0 && size_t(selected) < list.size() ? &list[size_t(selected)] : nullptr;
    // Both tests depend on the order of the EditType values: the drawing states lie from etDefText
    // to etDefPic, and the drag states begin at etDraText.
    bool dragged = f_.EditType >= etDraText;
    bool drawn = f_.EditType >= etDefText && f_.EditType <= etDefPic;
    if (e && !dragged) {
      overlayPen(zp::clBlack);
      for (zp::Point p : {zp::Point{e->Left, e->Top}, {e->Right, e->Top}, {e->Left, e->Bottom}, {e->Right, e->Bottom}})
        handle(p.x, p.y);
      overlayPen(kRed, dashed ? zp::PenStyle::Dash : zp::PenStyle::Solid);
      c_.rectangle(e->Left, e->Top, e->Right, e->Bottom);
    }
    // Needs no selected element; when there is one, its handles and outline are drawn as well.
    if (drawn) {
      overlayPen(kRed);
      c_.rectangle(f_.BandRect);
    }
    if (dragged && e) {
      overlayPen(kRed);
      // The grab offset keeps the held point under the mouse: mouse (300,200) and grab (10,5) put
      // an 80 by 20 element at 290,195 to 370,215.
      int left = f_.MouseX - f_.GrabX, top = f_.MouseY - f_.GrabY;
      c_.rectangle(left, top, left + (e->Right - e->Left), top + (e->Bottom - e->Top));
    }
  }

  void lineStates() {
    auto list = counted(f_.Lines, f_.LineCount);
    const RShapeRec* e = f_.SelLine >= 0 && size_t(f_.SelLine) < list.size() ? &list[size_t(f_.SelLine)] : nullptr;
    if (e && f_.EditType != etDraLine) {
      // Masking combines with the pixels by AND, so drawing these marks again does not remove
      // them; the format beneath has to be repainted.
      c_.pen() = {zp::clBlack, 1, zp::PenStyle::Solid, zp::PenMode::Mask};
      handle(e->Left, e->Top);
      handle(e->Right, e->Bottom);
      c_.pen().color = kRed;
      line(e->Left, e->Top, e->Right, e->Bottom);
    }
    if (f_.EditType == etDefLine) {
      overlayPen(kRed);
      line(f_.LineStartX, f_.LineStartY, f_.LineEndX, f_.LineEndY);
    }
    if (f_.EditType == etDraLine && e) {
      overlayPen(kRed);
      // Here dx and dy are the moved start point, not distances. A line from (10,20) to (110,60)
      // with mouse (50,50) and grab (5,5) starts at (45,45) and ends at (145,85), keeping its
      // length and direction.
      int dx = f_.MouseX - f_.GrabX, dy = f_.MouseY - f_.GrabY;
      line(dx, dy, e->Right + f_.MouseX - e->Left - f_.GrabX, e->Bottom + f_.MouseY - e->Top - f_.GrabY);
    }
  }

  void line(int x1, int y1, int x2, int y2) { drawLine(c_, x1, y1, x2, y2); }

  // The canvas and the format are held by reference, so the painter must not outlive the call that
  // made it.
  zp::Canvas& c_;
  const TFEditDataRec& f_;
  TableView table_;
};

}  // namespace

void paintEditOverlay(zp::Canvas& canvas, const TFEditDataRec& format) { OverlayPainter(canvas, format).paint(); }

}  // namespace rpt
