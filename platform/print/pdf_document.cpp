/*
 * Produces a PDF through a Cairo stream surface whose output goes piece by piece to a
 * DocumentSink. Pages are added in order, then finish() completes the PDF and after that the sink.
 * A sink failure is remembered in sinkFailed_, which stops further writes and is reported by the
 * next check().
 */
#include "platform/print/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <exception>
#include <string>

#include "platform/gui/page_recording.h"
#include "platform/print/print_device.h"
#include "platform/print/print_error.h"

namespace zp {

struct PdfWriteCallback {
  // Cairo calls this with each piece of the document as it is produced; a
  // failing sink turns into a write error of the surface.
  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
    // Exceptions must not travel through Cairo's C code, so they are caught here and become a flag
    // and a status.
    auto* doc = static_cast<PdfDocument*>(closure);
    if (doc->sinkFailed_) return CAIRO_STATUS_WRITE_ERROR;
    try {
      doc->sink_.write({data, length});
      return CAIRO_STATUS_SUCCESS;
    } catch (const std::exception&) {
      doc->sinkFailed_ = true;
      return CAIRO_STATUS_WRITE_ERROR;
    }
  }
};

PdfDocument::PdfDocument(DocumentSink& sink) : sink_(sink) {
  // The first page sets its own size; this one is never used.
  constexpr double kPlaceholderSize = 100;
  surface_ = cairo_pdf_surface_create_for_stream(&PdfWriteCallback::write, this, kPlaceholderSize,
                                                 kPlaceholderSize);
  check();
}

PdfDocument::~PdfDocument() {
  // Destroying an unfinished surface makes Cairo write out the rest, so the sink must still exist
  // here unless abandon() was called.
  cairo_surface_destroy(surface_);
}

void PdfDocument::check() {
  cairo_status_t status = cairo_surface_status(surface_);
  // Tested first, since Cairo's status would show only a general write error.
  if (sinkFailed_) throw PrintError("the printer stopped taking the document");
  if (status != CAIRO_STATUS_SUCCESS)
    throw PrintError(std::string("cannot write the PDF document: ") + cairo_status_to_string(status));
}

void PdfDocument::addPage(double widthPt, double heightPt, int dpiX, int dpiY, Point origin,
                          const PageRecording& recording) {
  constexpr double kPointsPerInch = 72.0;
  cairo_pdf_surface_set_size(surface_, widthPt, heightPt);
  cairo_t* cr = cairo_create(surface_);
  // One unit becomes one dot: at 600 dpi that is 0.12 points. The origin is translated after
  // scaling, so it counts in dots.
  cairo_scale(cr, kPointsPerInch / dpiX, kPointsPerInch / dpiY);
  cairo_translate(cr, origin.x, origin.y);
  paintRecordingVectors(cr, recording, pictures_);
  cairo_show_page(cr);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  ++pages_;
  if (status != CAIRO_STATUS_SUCCESS && !sinkFailed_)
    throw PrintError(std::string("cannot draw the page: ") + cairo_status_to_string(status));
  check();
}

void PdfDocument::finish() {
  cairo_surface_finish(surface_);
  // Finishing the surface writes the end of the PDF; a failure there must throw before the sink is
  // told that the document is complete.
  check();
  sink_.finish();
}

}  // namespace zp
