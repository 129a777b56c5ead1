// TPrintPreview: recording pages and showing them.
#include <utility>

#include "platform/gui/canvas.h"
#include "platform/print/printer.h"
#include "rptframe/preview/print_preview.h"

namespace rpt {

void TPrintPreview::BeginDoc() {
  // A second BeginDoc during recording is ignored, which keeps the pages drawn so far.
  if (state_ == psCreating) return;
  Clear();
  ResetPrinter();
  // Must follow Clear, which sets psReady, and precede NewPage, which does nothing outside
  // psCreating.
  state_ = psCreating;
  fire(OnBeginDoc);
  NewPage();
}

void TPrintPreview::appendRecording() {
  // The first NewPage of a document arrives here without a canvas and stores nothing; each page is
  // stored by the NewPage or EndDoc that follows it.
  if (!pageCanvas_) return;
  pages_.push_back(DestroyMetaFileCanvas());
  // The first stored page becomes the one shown; later pages leave the view where it is.
  if (currentPage_ == 0) {
    currentPage_ = 1;
    paper_->show();
    paper_->invalidate();
  }
  fire(OnChange);
}

void TPrintPreview::NewPage() {
  if (state_ != psCreating) return;
  appendRecording();
  CreateMetaFileCanvas();
  fire(OnNewPage);
}

void TPrintPreview::EndDoc() {
  if (state_ != psCreating) return;
  appendRecording();
  fire(OnEndDoc);
  state_ = psReady;
}

void TPrintPreview::Abort() {
  aborted_ = true;
  if (state_ == psCreating) {
    fire(OnAbort);
    pageCanvas_.reset();
    recording_.reset();
    Clear();
  } else if (state_ == psPrinting) {
    if (printer().printing() && !printer().aborted()) printer().abort();
  }
}

void TPrintPreview::Clear() {
  pages_.clear();
  state_ = psReady;
  currentPage_ = 0;
  aborted_ = false;
  paper_->hide();
  if (!destroying_) fire(OnChange);
}

zp::Canvas& TPrintPreview::GetCanvas() {
  if (state_ == psCreating && pageCanvas_) return *pageCanvas_;
  return printer().canvas();
}

zp::Canvas* TPrintPreview::CreateMetaFileCanvas() {
  try {
    // The canvas draws into the recording, so it has to go before the recording is replaced.
    pageCanvas_.reset();
    // The frame is the page in pixels: what a play stretches into its rectangle.
    recording_ = std::make_unique<zp::PageRecording>(zp::Size{pageWidthPx_, pageHeightPx_});
    pageCanvas_ = std::make_unique<zp::Canvas>(*recording_);
  } catch (const std::bad_alloc&) {
    recording_.reset();
    throw EOutOfMemory();
  }
  AdjustCanvasView();
  pageCanvas_->setFont(pageFont_);
  return pageCanvas_.get();
}

// Window and viewport both span (PaperWidth, PaperHeight): one unit of the
// page canvas is one page pixel, with the origin at the page's corner.
void TPrintPreview::AdjustCanvasView() {
  if (pageCanvas_) pageCanvas_->setOrigin({0, 0});
}

std::unique_ptr<zp::PageRecording> TPrintPreview::DestroyMetaFileCanvas() {
  if (!recording_) throw EOutOfMemory();
  pageCanvas_.reset();
  // The move leaves recording_ null, so a second call without a new canvas throws.
  return std::move(recording_);
}

void TPrintPreview::EndModify(int index) {
  std::unique_ptr<zp::PageRecording> page = DestroyMetaFileCanvas();
  // The index counts from 0 and currentPage_ from 1: replacing index 2 repaints when page 3 is
  // shown. An index out of range drops the new recording but still returns to psReady.
  if (index >= 0 && index < GetTotalPages()) {
    pages_[size_t(index)] = std::move(page);
    if (index + 1 == currentPage_) paper_->invalidate();
  }
  state_ = psReady;
}

void TPrintPreview::SetCurrentPage(int page) {
  if (pages_.empty()) return;
  page = std::clamp(page, 1, GetTotalPages());
  if (page == currentPage_) return;
  currentPage_ = page;
  paper_->invalidate();
  fire(OnChange);
}

const zp::PageRecording* TPrintPreview::GetPages(int page) const {
  if (page < 1 || page > GetTotalPages()) return nullptr;
  return pages_[size_t(page - 1)].get();
}

void TPrintPreview::paintSheet(zp::Canvas& canvas, const zp::Rect& pageRect) {
  // With no pages currentPage_ is 0, GetPages gives null and the sheet stays blank.
  if (const zp::PageRecording* page = GetPages(currentPage_)) page->play(canvas, pageRect);
}

}  // namespace rpt
