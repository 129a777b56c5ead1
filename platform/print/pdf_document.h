// PdfDocument: one print document as PDF, written page by page through Cairo
// into a DocumentSink, with pages drawn from page recordings at any
// resolution: the recording's pixels become the printer's dots.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/geometry.h"
#include "platform/sys/export.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace zp {

class DocumentSink;
class PageRecording;

// The pictures of a document as images the PDF holds once, however many
// pages show them: a picture is found again by its size and pixels.
class ZEL_EXPORT PdfPictureCache {
 public:
  PdfPictureCache() = default;
  ~PdfPictureCache();
  PdfPictureCache(const PdfPictureCache&) = delete;
  PdfPictureCache& operator=(const PdfPictureCache&) = delete;
  // The image of a bitmap, made on first use; owned by the cache.
  cairo_surface_t* image(const Bitmap& picture);

 private:
  struct ZEL_EXPORT Entry {
    Bitmap picture;
    size_t hash;
    cairo_surface_t* image;
  };
  std::vector<Entry> entries_;
};

class ZEL_EXPORT PdfDocument {
 public:
  // The sink must outlive the document.
  explicit PdfDocument(DocumentSink& sink);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Adds a page of the given size in points whose drawing unit is one dot at
  // dpiX x dpiY, with dot (0, 0) at `origin` dots from the sheet's corner;
  // draws the recording on it. Throws PrintError when the sink fails.
  void addPage(double widthPt, double heightPt, int dpiX, int dpiY, Point origin,
               const PageRecording& recording);
  // Ends the document and hands it to the sink.
  void finish();
  int pageCount() const { return pages_; }
  // The sink is about to be cancelled: nothing more is written to it.
  void abandon() { sinkFailed_ = true; }

 private:
  void check();

  DocumentSink& sink_;
  cairo_surface_t* surface_ = nullptr;
  PdfPictureCache pictures_;
  int pages_ = 0;
  bool sinkFailed_ = false;
  friend struct PdfWriteCallback;
};

// Draws the recording in vectors on a Cairo context whose unit is one page
// pixel; pictures come from the cache.
ZEL_EXPORT void paintRecordingVectors(cairo_t* cr, const PageRecording& recording, PdfPictureCache& pictures);

}  // namespace zp
