// TPrintPreview: construction, properties, zoom, scrolling and keys.
#include "rptframe/preview/print_preview.h"

#include <algorithm>
#include <cstdint>

#include "platform/gui/application.h"
#include "platform/print/printer.h"
#include "platform/print/print_error.h"
#include "rptframe/layout/palette.h"
#include "rptframe/layout/units.h"
#include "zelrun/dialogs/msgbox.h"

namespace rpt {

namespace {

constexpr int kSheetGap = 12;     // the space kept around the sheet inside the panel ...
constexpr int kSheetInset = 6;    // ... half of it on each side
constexpr int kScrollStep = 8;
constexpr int kDefaultFontPoints = 20;

const bool registered = [] {
  RegisterComponent("Samples", "TPrintPreview",
                    [](zp::WinControl* parent) { return std::make_unique<TPrintPreview>(parent); });
  return true;
}();

void showInBox(std::string_view message) {
  zel::MsgBox(message, zp::application().title(), false, zel::kMbOk | zel::kMbIconWarning);
}

}  // namespace

TPrintPreview::TPrintPreview(zp::WinControl* parent) : zp::Panel(parent), pageFont_("Arial", 0), printer_(nullptr) {
  pageFont_.setSize(kDefaultFontPoints);
  setBevelOuter(zp::PanelBevel::Raised);
  setBevelInner(zp::PanelBevel::None);
  setTabStop(false);
  // PaperCode reports through this sink when the selected printer does not answer; a host may
  // replace it, or empty it to stay silent.
  ShowMessage = showInBox;

  hbar_ = new zp::ScrollBar(this, zp::ScrollBarKind::Horizontal);
  hbar_->setAlign(zp::Align::Bottom);
  vbar_ = new zp::ScrollBar(this, zp::ScrollBarKind::Vertical);
  vbar_->setAlign(zp::Align::Right);
  inner_ = new zp::Panel(this);
  inner_->setAlign(zp::Align::Client);
  inner_->setBevelOuter(zp::PanelBevel::None);
  inner_->setColor(zp::clBtnFace);  // light enough for the sheet's shadow to show
  paper_ = new TPaperPreview(inner_);
  // The sheet fills the two corners beside its shadow with its own colour, so it has to match the
  // panel behind it.
  paper_->setColor(inner_->color());
  paper_->hide();
  paper_->OnPaint = [this](TPaperPreview&, zp::Canvas& canvas, const zp::Rect& r) { paintSheet(canvas, r); };
  paper_->onMouseDown = [this](zp::Control& sender, zp::MouseButton b, zp::ShiftState s, int x, int y) {
    if (OnPaperMouseDown) OnPaperMouseDown(sender, b, s, x, y);
  };
  for (zp::ScrollBar* bar : {hbar_, vbar_}) {
    bar->setSmallChange(kScrollStep);
    bar->onChange = [this](zp::Control&) { scrolled(); };
  }
  // Aligning resizes the control at once when it has a parent, and a resize
  // places the sheet: only now are the parts there that it places.
  setAlign(zp::Align::Client);
  ResetPrinter();
}

TPrintPreview::~TPrintPreview() {
  // Set before Clear so that OnChange is not fired at a host while the preview is being torn down.
  destroying_ = true;
  Clear();
}

zp::Printer& TPrintPreview::printer() const { return printer_ ? *printer_ : zp::processPrinter(); }

// The pointer is kept without ownership, so the host's printer must outlive its use here; null
// goes back to the process's printer.
void TPrintPreview::setPrinter(zp::Printer* printer) {
  printer_ = printer;
  ResetPrinter();
}

// --- properties ------------------------------------------------------------------

void TPrintPreview::SetPaperWidth(int value) {
  if (value == paperWidth_) return;
  paperWidth_ = value;
  // ResetPrinter works out the page's pixel size and UpdateZoom scales the sheet from it, so the
  // order matters.
  ResetPrinter();
  UpdateZoom();
}

void TPrintPreview::SetPaperHeight(int value) {
  if (value == paperHeight_) return;
  paperHeight_ = value;
  ResetPrinter();
  UpdateZoom();
}

void TPrintPreview::SetOrientation(TPrinterOrientation value) {
  // Ignored while pages are recorded, because the recording in progress is already framed at the
  // present pixel size.
  if (value == orientation_ || state_ == psCreating) return;
  orientation_ = value;
  // Outside loading, the sides trade places: 2100 x 2970 becomes 2970 x 2100. During loading the
  // sizes stay as they were set.
  if (!loading_) std::swap(paperWidth_, paperHeight_);
  ResetPrinter();
  UpdateZoom();
}

void TPrintPreview::SetZoom(int value) {
  // An equal value still counts when a fit mode is active: SetZoom(100) then leaves that mode for
  // the fixed zoom.
  if (value == zoom_ && zoomState_ == zsZoomOther) return;
  zoom_ = value;
  zoomState_ = zsZoomOther;
  UpdateZoom();
}

void TPrintPreview::SetZoomState(TZoomState value) {
  if (value == zoomState_) return;
  zoomState_ = value;
  UpdateZoom();
}

void TPrintPreview::SetResulotion(int value) {
  if (value == resolution_) return;
  resolution_ = value;
  // With UsePrinterRes on, the value is just kept as the fallback for a later ResetPrinter. No
  // UpdateZoom is needed, since the sheet's size depends on pixels divided by resolution, which
  // stays the same apart from rounding.
  if (!usePrinterRes_) ResetPrinter();
}

void TPrintPreview::SetUsePrinterRes(bool value) {
  if (value == usePrinterRes_) return;
  usePrinterRes_ = value;
  ResetPrinter();
}

void TPrintPreview::SetUnits(TUnits units) {
  // During loading the unit is stored without converting anything, so the numbers are taken to be
  // in the new unit already.
  if (!loading_ && units != units_) {
    auto horz = [&](int v) { return ConvertUnits(v, hres_, units_, units); };
    auto vert = [&](int v) { return ConvertUnits(v, vres_, units_, units); };
    minMargin_ = horz(minMargin_);
    marginLeft_ = horz(marginLeft_);
    marginRight_ = horz(marginRight_);
    paperWidth_ = horz(paperWidth_);
    marginTop_ = vert(marginTop_);
    marginBottom_ = vert(marginBottom_);
    paperHeight_ = vert(paperHeight_);
    pageFont_.setSize(vert(pageFont_.size()));
    if (pageCanvas_) {
      AdjustCanvasView();
      pageCanvas_->font().setSize(vert(pageCanvas_->font().size()));
      pageCanvas_->pen().width = vert(pageCanvas_->pen().width);
    }
  }
  // Assigned last because both lambdas read units_ as the unit to convert from.
  units_ = units;
}

int TPrintPreview::Pixel2Units(int pixels) const { return ConvertUnits(pixels, vres_, mmPixel, units_); }

void TPrintPreview::Loaded() {
  loading_ = false;
  UpdateZoom();
}

// --- resolution -------------------------------------------------------------------

void TPrintPreview::ResetPrinter() {
  // Reading the resolution also sets the printer's orientation, so a running job is left alone. At
  // design time, or with no printer installed, the page takes Resulotion instead.
  bool fromPrinter = usePrinterRes_ && !designing_ && printer().count() > 0 && !printer().printing();
  if (fromPrinter) {
    try {
      printer().setOrientation(orientation_ == TPrinterOrientation::poLandscape ? zp::PrinterOrientation::Landscape
                                                                                : zp::PrinterOrientation::Portrait);
      hres_ = printer().dpiX();
      vres_ = printer().dpiY();
    } catch (const zp::PrintError&) {
      fromPrinter = false;  // a printer that cannot answer leaves the page at Resulotion
    }
  }
  // Overwrites both values together, so a failure between dpiX and dpiY cannot leave a mixed pair.
  // With a resolution of 96, a width of 2100 tenths of a millimetre becomes about 794 pixels.
  if (!fromPrinter) hres_ = vres_ = resolution_;
  pageWidthPx_ = ConvertUnits(paperWidth_, hres_, units_, mmPixel);
  pageHeightPx_ = ConvertUnits(paperHeight_, vres_, units_, mmPixel);
}

void TPrintPreview::SettingsChanged(std::string_view section) {
  if (section != "Windows") return;
  ResetPrinter();
  UpdateZoom();
}

bool TPrintPreview::CheckPrinterSettings() {
  if (printer().printing() || !printer().refresh()) return false;
  SettingsChanged("Windows");
  return true;
}

// --- zoom and scrolling ---------------------------------------------------------------

void TPrintPreview::UpdateZoom() {
  // A maximum of 0 means "nothing to scroll" to scrolled() and to the visibility test at the end.
  // Clearing the range before the position keeps a scrolled() call from moving the sheet, and
  // placeSheet then sets a range just where the sheet overflows.
  for (zp::ScrollBar* bar : {hbar_, vbar_}) {
    bar->setRange(0, 0);
    bar->setPosition(0);
  }
  // Both are 0 until the first ResetPrinter, and the fits below divide by them.
  if (pageWidthPx_ <= 0 || pageHeightPx_ <= 0) return;
  auto fitWidth = [&] {
    paper_->setWidth(inner_->width() - kSheetGap);
    // The ratio applies to the paper without edge and shadow. In a panel 412 wide the control gets
    // 400 and the paper 395 with the default edge and shadow, so a page of 794 x 1123 pixels
    // becomes 559 high.
    paper_->SetPaperHeight(MulDiv(paper_->PaperWidth(), pageHeightPx_, pageWidthPx_));
  };
  auto fitHeight = [&] {
    paper_->setHeight(inner_->height() - kSheetGap);
    paper_->SetPaperWidth(MulDiv(paper_->PaperHeight(), pageWidthPx_, pageHeightPx_));
  };
  switch (zoomState_) {
    case zsZoomOther: {
      hbar_->show();
      vbar_->show();
      // 64-bit arithmetic keeps the product of pixels, dpi and zoom from overflowing. At zoom 100
      // on a 96 dpi screen, a 4961 pixel page at 600 dpi gives 4961 * 96 * 100 / 60000, cut to
      // 793.
      int64_t dpi = zp::screenPixelsPerInch;
      paper_->SetPaperWidth(int(int64_t(pageWidthPx_) * dpi * zoom_ / (int64_t(hres_) * 100)));
      paper_->SetPaperHeight(int(int64_t(pageHeightPx_) * dpi * zoom_ / (int64_t(vres_) * 100)));
      break;
    }
    // The fit modes switch the bars before measuring, because inner_ shares the panel's area with
    // them.
    case zsZoomToWidth:
      hbar_->hide();
      vbar_->show();
      fitWidth();
      break;
    case zsZoomToHeight:
      hbar_->show();
      vbar_->hide();
      fitHeight();
      break;
    case zsZoomToFit:
      hbar_->hide();
      vbar_->hide();
      // Compares height to width ratios by cross-multiplying, without division. For a 500 x 800
      // panel and a 794 x 1123 page, 635200 > 561500: the panel is relatively taller, so the width
      // is the limit.
      if (int64_t(inner_->height()) * pageWidthPx_ > int64_t(pageHeightPx_) * inner_->width())
        fitWidth();
      else
        fitHeight();
      break;
  }
  placeSheet();
  paper_->invalidate();
  hbar_->setVisible(hbar_->max() != 0);
  vbar_->setVisible(vbar_->max() != 0);
}

void TPrintPreview::placeSheet() {
  // A smaller sheet is centred; otherwise it starts at the inset and the range is the overflow
  // plus the gap. A 700 wide sheet in a 500 wide panel scrolls from 0 to 212, where its right edge
  // ends at 494, again 6 from the border.
  if (paper_->width() < inner_->width() - kSheetGap) {
    paper_->setLeft((inner_->width() - paper_->width()) / 2);
  } else {
    paper_->setLeft(kSheetInset);
    hbar_->setRange(0, paper_->width() - inner_->width() + kSheetGap);
  }
  if (paper_->height() < inner_->height() - kSheetGap) {
    paper_->setTop((inner_->height() - paper_->height()) / 2);
  } else {
    paper_->setTop(kSheetInset);
    vbar_->setRange(0, paper_->height() - inner_->height() + kSheetGap);
  }
}

void TPrintPreview::scrolled() {
  // A direction without a range keeps the centred place that placeSheet gave it.
  if (hbar_->max() != 0) paper_->setLeft(kSheetInset - hbar_->position());
  if (vbar_->max() != 0) paper_->setTop(kSheetInset - vbar_->position());
}

void TPrintPreview::boundsChanged() {
  zp::Panel::boundsChanged();
  // Besides fitting the sheet again, this returns both bars to 0, so a resize scrolls back to the
  // top left corner.
  UpdateZoom();
  hbar_->setLargeChange(inner_->width());
  vbar_->setLargeChange(inner_->height());
}

void TPrintPreview::keyDown(zp::KeyCode& key, zp::ShiftState shift) {
  // Any other modifier, or Ctrl combined with one, skips the handling here and goes straight to
  // the base class.
  bool plain = shift == 0, ctrl = shift == zp::ssCtrl;
  auto step = [&](zp::ScrollBar& bar, int direction) {
    bar.setPosition(bar.position() + direction * (ctrl ? bar.largeChange() : bar.smallChange()));
  };
  if (plain || ctrl) {
    switch (key) {
      // Home and End move sideways when plain and vertically with Ctrl.
      case zp::vkHome: (ctrl ? vbar_ : hbar_)->setPosition((ctrl ? vbar_ : hbar_)->min()); break;
      case zp::vkEnd: (ctrl ? vbar_ : hbar_)->setPosition((ctrl ? vbar_ : hbar_)->max()); break;
      case zp::vkLeft: step(*hbar_, -1); break;
      case zp::vkRight: step(*hbar_, 1); break;
      case zp::vkUp: step(*vbar_, -1); break;
      case zp::vkDown: step(*vbar_, 1); break;
      // SetCurrentPage clamps, so a step past the last page or before the first changes nothing.
      case zp::vkNext: SetCurrentPage(ctrl ? GetTotalPages() : currentPage_ + 1); break;
      case zp::vkPrior: SetCurrentPage(ctrl ? 1 : currentPage_ - 1); break;
      default: break;
    }
  }
  zp::Panel::keyDown(key, shift);
}

}  // namespace rpt
