/*
 * Paints a rendered page onto a canvas, for the panel's own paint and for callers of paintPage
 * alike. Both routes build a short-lived PagePainter, which draws pictures and shapes first and
 * cell texts over them, then inverts the selected cell. A cell's text passes through number
 * formatting for numeric kinds, font choice and, when justified, wrapping into a line buffer lent
 * by the caller. Loading the module also registers the panel class as a component.
 */
#include "rptframe/layout/modi_panel.h"

#include <memory>

#include "rptframe/layout/modi_text.h"
#include "rptframe/layout/paint_helpers.h"
#include "rptframe/layout/palette.h"

namespace rpt {
namespace {

// Lines of a justified cell go to the left of their row, on one line each.
constexpr unsigned kLineFlags = zp::dtLeft | zp::dtTop | zp::dtSingleLine;

// Without this, trailing spaces would count in the line's width and form a last piece, and the
// last word would stop short of the right edge.
std::string_view withoutTrailingSpaces(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return line;
}

class PagePainter {
 public:
  PagePainter(zp::Canvas& canvas, const TRModiDataRec& page, std::vector<std::string>& lines)
      : c_(canvas), p_(page), lines_(lines) {}

  void paint() {
    c_.brush().style = zp::BrushStyle::Clear;  // as the panel's background leaves it
    pictures();
    for (const RShapeRec& s : counted(p_.Lines, p_.LineCount))
      if (setShapePen(c_, s.PenStyle, s.PenWidth, s.PenColor)) drawLine(c_, s.Left, s.Top, s.Right, s.Bottom);
    for (const RShapeRec& s : counted(p_.Rects, p_.RectCount))
      if (setShapePen(c_, s.PenStyle, s.PenWidth, s.PenColor)) {
        c_.brush().style = zp::BrushStyle::Clear;
        c_.rectangle(s.Left, s.Top, s.Right, s.Bottom);
      }
    // A copy, because cell() changes the canvas font and each cell must start from the same base.
    zp::Font base = c_.font();
    for (const RMCellRec& cell : counted(p_.Cells, p_.CellCount))
      if (!cell.Text.empty()) this->cell(cell, base);
    selection();
  }

 private:
  void pictures() {
    auto pics = counted(p_.Pics, p_.PicCount);
    for (size_t i = 0; i < pics.size(); ++i) {
      const ImageHolder* h = i < p_.PicImages.size() ? p_.PicImages[i] : nullptr;
      if (!h || h->empty()) continue;
      const zp::Bitmap& picture = h->picture().bitmap();
      c_.stretchDraw(fittedPictureRect(elementRect(pics[i]), picture.width(), picture.height(), pics[i].Options),
                     picture);
    }
  }

  void cell(const RMCellRec& cell, const zp::Font& base) {
    zp::Font font = elementFont(base, cell.FontName, cell.FontSize, cell.FontStyle, cell.FontColor);
    font.setCharset(cell.Charset);
    unsigned flags = textFlagsOf(cell.Options);
    std::string text = cell.Text;
    if (cell.ValueKind == 0) {
      FormattedValue value = formatCellNumber(text, cell.Options);
      text = std::move(value.text);
      if (value.red) font.setColor(kRed);
    }
    // Must come before justified(), which measures the text with the canvas's font.
    c_.setFont(font);
    zp::Rect x = elementRect(cell);
    if (cell.Options & opJustified)
      justified(text, x);
    else
      c_.drawText(text, x, flags);
  }

  void justified(const std::string& text, const zp::Rect& x) {
    int available = x.width() + 1;
    wrapText(c_, text, available, lines_);
    int lineHeight = c_.textHeight("A");
    for (size_t k = 0; k < lines_.size(); ++k) {
      // With top 100 and a line height of 15, the row for k = 2 covers 130 to 145. Rows are not
      // limited by x.bottom.
      zp::Rect row{x.left, x.top + int(k) * lineHeight, x.right, x.top + int(k + 1) * lineHeight};
      std::string_view line = lines_[k];
      // The CR LF that wrapText adds marks a paragraph's last line, which stays left-aligned
      // instead of being stretched.
      bool endsParagraph = line.size() >= 2 && line.substr(line.size() - 2) == "\r\n";
      if (endsParagraph) line.remove_suffix(2);
      line = withoutTrailingSpaces(line);
      if (endsParagraph || !justifyLine(line, row, available)) {
        zp::Rect box = row;
        c_.drawText(line, box, kLineFlags);
      }
    }
  }

  // Spreads the slack of a line over the gaps between its pieces, the first
  // gaps one pixel wider; false when the line is drawn as it is.
  bool justifyLine(std::string_view line, const zp::Rect& row, int available) {
    if (line.empty()) return false;
    std::vector<int> widths = c_.textPrefixWidths(line);
    int lineWidth = widths.back();
    std::vector<std::string_view> pieces = justifyPieces(line);
    // At least two pieces are needed, as the slack is divided by n - 1 below.
    if (lineWidth > row.width() - 1 || pieces.size() < 2) return false;
    int n = int(pieces.size());
    // Say available is 101, the line is 90 wide and n is 4: slack 11, gap 3, wider 2. The pieces
    // move right by 0, 4, 8 and 11, so the last one takes up the whole slack.
    int slack = available - lineWidth, gap = slack / (n - 1), wider = slack - gap * (n - 1);
    size_t offset = 0;
    for (int j = 0; j < n; ++j) {
      int x = row.left + widths[offset] + j * gap + std::min(j, wider);
      c_.textOut(x, row.top, std::string(pieces[size_t(j)]));
      offset += pieces[size_t(j)].size();
    }
    return true;
  }

  void selection() {
    if (p_.ModiType != emCellSel) return;
    auto cells = counted(p_.Cells, p_.CellCount);
    // An index outside the counted cells selects nothing.
    if (p_.SelCell < 0 || size_t(p_.SelCell) >= cells.size()) return;
    const RMCellRec& sel = cells[size_t(p_.SelCell)];
    c_.pen() = {kNavy, 1, zp::PenStyle::Solid, zp::PenMode::NotXor};
    // A NotXor line drawn twice restores the pixels, so each pixel row is drawn just once; Top 10
    // and Bottom 12 give rows 9, 10 and 11.
    for (int y = sel.Top - 1; y <= sel.Bottom - 1; ++y) drawLine(c_, sel.Left - 1, y, sel.Right + 1, y);
    c_.pen().mode = zp::PenMode::Copy;
  }

  zp::Canvas& c_;
  const TRModiDataRec& p_;
  std::vector<std::string>& lines_;
};

// Initialising this constant performs the registration, during static initialisation.
const bool registered = [] {
  RegisterComponent("Samples", "TRmodiPanel", [](zp::WinControl* parent) { return std::make_unique<TRmodiPanel>(parent); });
  return true;
}();

}  // namespace

void paintPage(zp::Canvas& canvas, const TRModiDataRec& page) {
  std::vector<std::string> lines;
  PagePainter(canvas, page, lines).paint();
}

TRmodiPanel::TRmodiPanel(zp::WinControl* owner) : zp::Panel(owner) { ModiData = nullptr; }

TRmodiPanel::~TRmodiPanel() = default;

void TRmodiPanel::paint(zp::Canvas& canvas) {
  zp::Panel::paint(canvas);
  if (ModiData) PagePainter(canvas, *ModiData, lineList_).paint();
}

}  // namespace rpt
