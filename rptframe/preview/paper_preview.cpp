/*
 * Paints a sheet in layers: the edge, a shadow along the right and bottom, the paper fill, then
 * whatever OnPaint draws, clipped to the page. The control's own size is what is stored, and the
 * paper's size is worked out from it. Changing the edge or shadow size therefore shrinks or grows
 * the paper inside an unchanged control, until a caller sets the paper size again.
 */
#include "rptframe/preview/paper_preview.h"

#include <algorithm>

#include "rptframe/layout/palette.h"

namespace rpt {

namespace {
constexpr int kInitialPaperWidth = 105;
constexpr int kInitialPaperHeight = 148;

const bool registered = [] {
  RegisterComponent("Samples", "TPaperPreview",
                    [](zp::WinControl* parent) { return std::make_unique<TPaperPreview>(parent); });
  return true;
}();
}  // namespace

TPaperPreview::TPaperPreview(zp::WinControl* parent) : zp::Control(parent) {
  setTabStop(false);
  // With the initial edge of 1 and shadow of 3, a paper width of 105 makes the control 110 wide.
  SetPaperWidth(kInitialPaperWidth);
  SetPaperHeight(kInitialPaperHeight);
}

void TPaperPreview::SetBorderSize(int size) {
  borderSize_ = std::max(size, 0);
  invalidate();
}

void TPaperPreview::SetShadowSize(int size) {
  shadowSize_ = std::max(size, 0);
  invalidate();
}

zp::Rect TPaperPreview::PageRect() const {
  return {borderSize_, borderSize_, width() - shadowSize_ - borderSize_, height() - shadowSize_ - borderSize_};
}

void TPaperPreview::paint(zp::Canvas& canvas) {
  int w = width(), h = height(), s = shadowSize_;
  zp::CanvasStateGuard guard(canvas);
  if (borderSize_ > 0) {
    canvas.setPen({borderColor_, borderSize_, zp::PenStyle::InsideFrame, zp::PenMode::Copy});
    canvas.setBrush({zp::clWhite, zp::BrushStyle::Clear});
    canvas.rectangle(0, 0, w - s, h - s);
  }
  if (s > 0) {
    canvas.setBrush({shadowColor_, zp::BrushStyle::Solid});
    canvas.fillRect({w - s, s, w, h});
    canvas.fillRect({s, h - s, w, h});
    // The shadow starts s pixels in, so these two corners belong to the background.
    canvas.setBrush({color(), zp::BrushStyle::Solid});
    canvas.fillRect({w - s, 0, w, s});
    canvas.fillRect({0, h - s, s, h});
  }
  zp::Rect page = PageRect();
  canvas.setBrush({paperColor_, zp::BrushStyle::Solid});
  canvas.fillRect(page);
  if (OnPaint) {
    canvas.intersectClipRect(page);
    OnPaint(*this, canvas, page);
  }
}

}  // namespace rpt
