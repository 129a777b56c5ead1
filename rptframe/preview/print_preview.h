// TPrintPreview: the print-preview control. The host draws a report page by
// page on GetCanvas between BeginDoc and EndDoc; each page is kept as a page
// recording (resolution-independent), shown as a sheet of paper with zoom
// and scrolling, printed in any range through the process's printer, or
// saved as JPEG pictures.
//
// The page canvas has its unit at one page pixel: PaperWidth in Units at the
// horizontal resolution (Resulotion, or the printer's with UsePrinterRes) is
// the page's width in pixels, and likewise for the height.
#pragma once

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/page_recording.h"
#include "platform/gui/panel.h"
#include "platform/gui/scroll_bar.h"
#include "platform/sys/export.h"
#include "rptframe/layout/report_types.h"
#include "rptframe/preview/paper_preview.h"

namespace zp {
class Printer;
}

namespace rpt {

enum TZoomState : uint8_t { zsZoomOther, zsZoomToWidth, zsZoomToHeight, zsZoomToFit };
enum TPreviewState : uint8_t { psReady, psCreating, psPrinting };
enum class TPrinterOrientation : uint8_t { poPortrait, poLandscape };

// Interrupts a printing run from inside; it never leaves PrintPages.
class ZEL_EXPORT EAbortPrint : public std::runtime_error {
 public:
  EAbortPrint() : std::runtime_error("printing aborted") {}
};

// A page canvas that cannot be made or closed.
class ZEL_EXPORT EOutOfMemory : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "Not enough memory to create a new page"; }
};

// The paper-code lookup failed on the printer's answer.
class ZEL_EXPORT EPrinterQuery : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TPrintPreview;
using TPreviewPrintProgress = std::function<void(TPrintPreview& sender, int pageNum, int progress, bool& abort)>;
using TPreviewNotify = std::function<void(TPrintPreview& sender)>;
// Shows a message to the user (GBK). The default shows nothing.
using TMessageSink = std::function<void(std::string_view message)>;

class ZEL_EXPORT TPrintPreview : public zp::Panel {
 public:
  explicit TPrintPreview(zp::WinControl* parent);
  ~TPrintPreview() override;
  const char* className() const override { return "TPrintPreview"; }

  // --- published properties ---------------------------------------------------------
  TUnits Units() const { return units_; }
  void SetUnits(TUnits units);
  int PaperWidth() const { return paperWidth_; }
  void SetPaperWidth(int value);
  int PaperHeight() const { return paperHeight_; }
  void SetPaperHeight(int value);
  TPrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(TPrinterOrientation value);
  int MarginLeft() const { return marginLeft_; }
  void SetMarginLeft(int value) { marginLeft_ = atLeastMinimum(value); }
  int MarginRight() const { return marginRight_; }
  void SetMarginRight(int value) { marginRight_ = atLeastMinimum(value); }
  int MarginTop() const { return marginTop_; }
  void SetMarginTop(int value) { marginTop_ = atLeastMinimum(value); }
  int MarginBottom() const { return marginBottom_; }
  void SetMarginBottom(int value) { marginBottom_ = atLeastMinimum(value); }
  int Zoom() const { return zoom_; }
  void SetZoom(int value);
  TZoomState ZoomState() const { return zoomState_; }
  void SetZoomState(TZoomState value);
  int Resulotion() const { return resolution_; }
  void SetResulotion(int value);
  bool UsePrinterRes() const { return usePrinterRes_; }
  void SetUsePrinterRes(bool value);
  const std::string& PrintJobTitle() const { return printJobTitle_; }
  void SetPrintJobTitle(std::string title) { printJobTitle_ = std::move(title); }
  const zp::Font& Font() const { return pageFont_; }
  void SetFont(const zp::Font& font) { pageFont_ = font; }

  TPreviewNotify OnBeginDoc, OnEndDoc, OnNewPage, OnAbort, OnChange, OnBeforePrint, OnAfterPrint;
  zp::MouseEvent OnPaperMouseDown;
  TPreviewPrintProgress OnPrintProgress;
  TMessageSink ShowMessage;

  // --- page construction ----------------------------------------------------------------
  void BeginDoc();
  void NewPage();
  void EndDoc();
  void Abort();
  void Clear();
  // The page canvas while pages are recorded, else the printer's canvas.
  zp::Canvas& GetCanvas();
  zp::Canvas* CreateMetaFileCanvas();
  void AdjustCanvasView();
  std::unique_ptr<zp::PageRecording> DestroyMetaFileCanvas();
  void SetState(TPreviewState state) { state_ = state; }
  TPreviewState State() const { return state_; }
  // Replaces page `index` (zero-based) with the recording just drawn.
  void EndModify(int index);

  // --- page access -----------------------------------------------------------------------
  int GetTotalPages() const { return int(pages_.size()); }
  int CurrentPage() const { return currentPage_; }
  void SetCurrentPage(int page);
  const zp::PageRecording* GetPages(int page) const;
  int GetPageWidth() const { return paperWidth_ - marginLeft_ - marginRight_; }
  int GetPageHeight() const { return paperHeight_ - marginTop_ - marginBottom_; }
  zp::Rect GetPageRect() const {
    return {marginLeft_, marginTop_, paperWidth_ - marginRight_, paperHeight_ - marginBottom_};
  }
  int Pixel2Units(int pixels) const;
  void PaperUpdate() { paper_->invalidate(); }

  // --- output ----------------------------------------------------------------------------
  void Print() { PrintPages(1, GetTotalPages(), ""); }
  void PrintPages(int firstPage, int lastPage, const std::string& fileName);

  // --- printer ---------------------------------------------------------------------------
  void ResetPrinter();
  void UpdatePrinterParameters();
  // The standard or printer paper code of a size in tenths of a millimetre.
  int PaperCode(int width, int length);
  // The printer used; the process's printer unless the host gives another.
  zp::Printer& printer() const;
  void setPrinter(zp::Printer* printer);
  // The system's settings changed in `section`: "Windows" resets the printer.
  void SettingsChanged(std::string_view section);
  // Asks the print system again; a new default printer counts as a change of
  // the "Windows" settings. True when it was one.
  bool CheckPrinterSettings();

  // --- internal state shown for hosts and tests ----------------------------------------------
  int HorzRes() const { return hres_; }
  int VertRes() const { return vres_; }
  int PageWidthPixels() const { return pageWidthPx_; }
  int PageHeightPixels() const { return pageHeightPx_; }
  int MinMargin() const { return minMargin_; }
  bool Aborted() const { return aborted_; }
  TPaperPreview& Paper() { return *paper_; }
  zp::ScrollBar& HorzScrollBar() { return *hbar_; }
  zp::ScrollBar& VertScrollBar() { return *vbar_; }
  zp::Panel& InnerPanel() { return *inner_; }
  // Loading from a form: setters skip their side effects until Loaded.
  void BeginLoading() { loading_ = true; }
  void Loaded();
  void SetDesigning(bool on) { designing_ = on; }

  void UpdateZoom();
  void keyDown(zp::KeyCode& key, zp::ShiftState shift) override;
  bool focusable() const override { return true; }

 protected:
  void boundsChanged() override;

 private:
  int atLeastMinimum(int value) const { return value < minMargin_ ? minMargin_ : value; }
  void fire(const TPreviewNotify& event) { if (event) event(*this); }
  void appendRecording();
  void paintSheet(zp::Canvas& canvas, const zp::Rect& pageRect);
  void scrolled();
  void printRange(int first, int last);
  void saveJpegPages(int first, int last, const std::string& fileName);
  void placeSheet();
  int builtInOrPrinterCode(int width, int length);

  TUnits units_ = mmLoMetric;
  int paperWidth_ = 2100;
  int paperHeight_ = 2970;
  TPrinterOrientation orientation_ = TPrinterOrientation::poPortrait;
  int minMargin_ = 60;
  int marginLeft_ = 70, marginRight_ = 70, marginTop_ = 70, marginBottom_ = 70;
  int zoom_ = 100;
  TZoomState zoomState_ = zsZoomToFit;
  int resolution_ = 96;
  bool usePrinterRes_ = false;
  std::string printJobTitle_;
  zp::Font pageFont_;

  int hres_ = 96, vres_ = 96;
  int pageWidthPx_ = 0, pageHeightPx_ = 0;
  bool aborted_ = false;
  TPreviewState state_ = psReady;
  int currentPage_ = 0;
  std::vector<std::unique_ptr<zp::PageRecording>> pages_;
  std::unique_ptr<zp::PageRecording> recording_;
  std::unique_ptr<zp::Canvas> pageCanvas_;
  bool loading_ = false;
  bool designing_ = false;
  bool destroying_ = false;

  zp::Printer* printer_ = nullptr;
  zp::ScrollBar* hbar_ = nullptr;
  zp::ScrollBar* vbar_ = nullptr;
  zp::Panel* inner_ = nullptr;
  TPaperPreview* paper_ = nullptr;
};

}  // namespace rpt
