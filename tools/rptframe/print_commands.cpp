// rptframe print PAGE... [page-read options] [--paper W,H] [--units U]
//                [--orientation portrait|landscape] [--from N] [--to M]
//                [--printer NAME | --pdf FILE | --jpeg NAME.jpg]
// rptframe preview PAGE... --zoom N|width|height|fit --size W,H [--page K] -o PNG
// rptframe paper-code W H [--printer NAME]
// rptframe printers
//
// Each PAGE is read as page-read reads it and drawn by a TRmodiPanel into one
// recorded page of a TPrintPreview, whose PrintPages prints the range, or
// whose picture is saved as the person at the screen would see it.
#include <algorithm>
#include <iostream>

#include "platform/gui/image_file_error.h"
#include "platform/gui/snapshot.h"
#include "platform/print/pdf_file_printer.h"
#include "platform/print/print_error.h"
#include "platform/print/printer.h"
#include "platform/sys/gbk.h"
#include "rptframe/layout/modi_panel.h"
#include "rptframe/layout/units.h"
#include "rptframe/preview/print_preview.h"
#include "tools/rptframe/commands.h"
#include "tools/rptframe/show_window.h"

namespace rpttool {

namespace {

// Jobs this long report their progress on stderr.
constexpr int kProgressPages = 10;
// Bounds both the window given by --size and, in applyPaperOptions, the paper once it is turned
// into pixels.
constexpr int kMaxPreviewSide = 16384;

// Reads the option without testing that it is there, so the caller must check call.args.has(name)
// first. It splits at the first comma: "210,297" gives 210 and 297. Zero and negative numbers are
// not refused here; each caller applies its own range.
std::pair<int32_t, int32_t> pairOption(const Invocation& call, const char* name) {
  std::string text = *call.args.value(name);
  size_t comma = text.find(',');
  if (comma == std::string::npos) throw UsageError(std::string("--") + name + " needs W,H, not \"" + text + "\"");
  return {parseIntegerArgument(text.substr(0, comma), std::string("the width of --") + name),
          parseIntegerArgument(text.substr(comma + 1), std::string("the height of --") + name)};
}

// The paper, units and orientation options, in the order that keeps their
// meaning: the units first, the paper in those units, then the turn.
void applyPaperOptions(const Invocation& call, rpt::TPrintPreview& preview) {
  if (std::optional<std::string> units = call.args.value("units")) {
    int unit = rpt::unitOf(*units);
    if (unit < 0) throw UsageError("unknown unit \"" + *units + "\"");
    preview.SetUnits(rpt::TUnits(unit));
  }
  if (call.args.has("paper")) {
    auto [w, h] = pairOption(call, "paper");
    if (w < 1 || h < 1) throw UsageError("--paper must be positive on each side");
    preview.SetPaperWidth(w);
    preview.SetPaperHeight(h);
  }
  if (std::optional<std::string> turn = call.args.value("orientation")) {
    if (*turn != "portrait" && *turn != "landscape") throw UsageError("--orientation must be portrait or landscape");
    // Only landscape acts on the preview; portrait is accepted and leaves the orientation as it
    // is.
    if (*turn == "landscape") preview.SetOrientation(rpt::TPrinterOrientation::poLandscape);
  }
  // Tested last because units, paper and turn all bear on the size in pixels, and tested even when
  // none of them was given. recordPages sizes its panel from these same two numbers.
  if (preview.PageWidthPixels() > kMaxPreviewSide || preview.PageHeightPixels() > kMaxPreviewSide ||
      preview.PageWidthPixels() < 1 || preview.PageHeightPixels() < 1) {
    throw UsageError("the paper must measure 1 ... 16384 pixels on each side");
  }
}

// Draws every PAGE argument on a page of its own; the message of the first
// faulty page line, if any (its page keeps what was read before it).
std::optional<std::string> recordPages(const Invocation& call, rpt::TPrintPreview& preview) {
  std::optional<std::string> error;
  // BeginDoc provides the first page, so NewPage is called only from the second argument on: three
  // PAGE arguments make two NewPage calls.
  preview.BeginDoc();
  for (size_t i = 0; i < call.args.positionals().size(); ++i) {
    if (i > 0) preview.NewPage();
    // The page data and its image slots live for one turn of the loop, and the panel only points
    // at the page. The painting must therefore happen before the turn ends; keeping the panel for
    // later would leave it with a dangling pointer.
    rpt::TRModiDataRec page;
    std::vector<std::unique_ptr<rpt::ImageHolder>> slots;
    std::optional<std::string> failure = readPageArgument(call, page, slots, i);
    // A faulty page does not stop the loop: it is painted with what was read, and the following
    // pages are still read. Only the first message is kept.
    if (failure && !error) error = failure;
    rpt::TRmodiPanel panel(nullptr);
    panel.setBounds(0, 0, preview.PageWidthPixels(), preview.PageHeightPixels());
    panel.setColor(zp::clWhite);
    panel.setBevelOuter(zp::PanelBevel::None);
    panel.ModiData = &page;
    panel.paintTo(preview.GetCanvas(), {0, 0});
  }
  preview.EndDoc();
  return error;
}

// Selects the printer --printer names; the error when there is none of that name.
std::optional<std::string> selectNamedPrinter(const Invocation& call, zp::Printer& printer) {
  std::optional<std::string> name = call.args.value("printer");
  if (!name) return std::nullopt;
  std::vector<std::string> names = printer.names();
  auto it = std::find(names.begin(), names.end(), *name);
  if (it == names.end()) return "no printer is called " + *name;
  printer.setPrinterIndex(int(it - names.begin()));
  return std::nullopt;
}

int intOption(const Invocation& call, const char* name, int fallback) {
  std::optional<std::string> text = call.args.value(name);
  return text ? parseIntegerArgument(*text, std::string("--") + name) : fallback;
}

std::string messageText(const Invocation& call, std::string_view gbk) { return call.encoding.out(std::string(gbk)); }

// The preview's messages go to standard error, in the caller's encoding.
void previewOnPrinter(const Invocation& call, rpt::TPrintPreview& preview, zp::Printer& printer) {
  preview.setPrinter(&printer);
  preview.ShowMessage = [&call](std::string_view text) {
    std::cerr << "rptframe: " << messageText(call, text) << '\n';
  };
}

// An outcome with an error and no members of its own, for commands that stop before there is
// anything to report.
Outcome failure(std::string message) {
  return objectOutcome(std::move(message), [](JsonWriter&) {});
}

}  // namespace

Outcome runPrint(const Invocation& call) {
  int targets = int(call.args.has("printer")) + int(call.args.has("pdf")) + int(call.args.has("jpeg"));
  if (targets > 1) throw UsageError("give at most one of --printer, --pdf and --jpeg");
  std::string jpeg = call.args.value("jpeg").value_or("");
  if (call.args.has("jpeg") && jpeg.empty()) throw UsageError("--jpeg needs a file name");

  zp::Printer printer;
  // The order of the branches matters. --pdf adds its own device and selects it by the index
  // addDevice returns, so it works with no printer installed. Every other run, --jpeg included,
  // needs at least one installed printer, and only then is --printer looked up.
  if (std::optional<std::string> pdf = call.args.value("pdf")) {
    if (pdf->empty()) throw UsageError("--pdf needs a file name");
    printer.setPrinterIndex(printer.addDevice(std::make_unique<zp::PdfFilePrinter>(*pdf)));
  } else if (printer.count() == 0) {
    return failure("no printer is installed (the print server has no queue)");
  } else if (std::optional<std::string> error = selectNamedPrinter(call, printer)) {
    return failure(*error);
  }

  rpt::TPrintPreview preview(nullptr);
  previewOnPrinter(call, preview, printer);
  preview.SetPrintJobTitle("rptframe print");
  applyPaperOptions(call, preview);
  std::optional<std::string> error = recordPages(call, preview);

  int total = preview.GetTotalPages();
  // Both ends are pulled into 1 ... total rather than refused. With five pages, --from 0 --to 9
  // prints 1 to 5. --from 4 --to 2 stays reversed and gives a count of 0, which keeps the file
  // list empty and the job null below.
  int first = std::clamp(intOption(call, "from", 1), 1, total);
  int last = std::clamp(intOption(call, "to", total), 1, total);
  int count = last >= first ? last - first + 1 : 0;
  int printed = 0;
  int seen = 0;  // each page is reported before and after it is drawn
  // Counts a page at its second report. For page 1 the first call finds seen at 0, sets it to 1
  // and returns; the second finds them equal and raises printed to 1. A job that stops partway
  // thus leaves printed at the pages that were finished. Progress lines appear only when the range
  // has ten pages or more.
  preview.OnPrintProgress = [&](rpt::TPrintPreview&, int page, int percent, bool&) {
    if (page != seen) {
      seen = page;
      return;
    }
    ++printed;
    if (count >= kProgressPages) std::cerr << "rptframe: printed page " << page << " of " << last << " (" << percent << "%)\n";
  };
  preview.PrintPages(first, last, jpeg);
  std::vector<std::string> files;
  if (count > 0 && !jpeg.empty()) {
    // For JPEG output the count comes from the range, not from the progress reports. The file
    // names are worked out here too, so they must keep to the naming PrintPages uses: "out.jpg"
    // with three pages gives out.jpg, out_1.jpg and out_2.jpg. The last four characters are cut
    // off as the extension.
    printed = count;
    for (int i = 0; i < count; ++i)
      files.push_back(i == 0 ? jpeg : jpeg.substr(0, jpeg.size() >= 4 ? jpeg.size() - 4 : 0) + "_" + std::to_string(i) + ".jpg");
  }
  // A message from reading the pages came first and is kept; the abort is reported only when there
  // is none.
  if (preview.Aborted() && !error) error = "printing failed: the printer did not take the job";
  // True only when the job goes to a printer's queue. A PDF or JPEG run has no queue job, so its
  // "job" is written as null.
  bool toQueue = jpeg.empty() && !call.args.has("pdf");
  // The printer's output file is listed only after a job that had pages and was not aborted.
  if (count > 0 && jpeg.empty() && !preview.Aborted() && !printer.outputFile().empty())
    files.push_back(printer.outputFile());
  return objectOutcome(std::move(error), [&](JsonWriter& json) {
    json.key("pages").integer(total).key("printed").integer(printed);
    json.key("files").beginArray();
    for (const std::string& f : files) json.string(f);
    json.endArray();
    json.key("job");
    if (toQueue && count > 0 && printer.jobId() > 0) json.integer(printer.jobId());
    else json.null();
  });
}

namespace {

// The preview in a window of its own, zoomed as asked (to fit by default).
Outcome showPreview(const Invocation& call) {
  // Without --size the window opens for a content of 800 x 600.
  auto [w, h] = call.args.has("size") ? pairOption(call, "size") : std::pair<int32_t, int32_t>{800, 600};
  if (w < 1 || h < 1 || w > kMaxPreviewSide || h > kMaxPreviewSide) throw UsageError("--size must lie in 1 ... 16384 on each side");
  ShowWindow window(call.args.positionals().at(0), {w, h});
  // Built first and then placed: the preview lays itself out as it joins a parent.
  auto* preview = new rpt::TPrintPreview(nullptr);
  preview->ShowMessage = nullptr;
  preview->setParent(&window.form);
  preview->setAlign(zp::Align::Client);
  applyPaperOptions(call, *preview);
  std::optional<std::string> zoom = call.args.value("zoom");
  if (!zoom || *zoom == "fit") preview->SetZoomState(rpt::zsZoomToFit);
  else if (*zoom == "width") preview->SetZoomState(rpt::zsZoomToWidth);
  else if (*zoom == "height") preview->SetZoomState(rpt::zsZoomToHeight);
  else preview->SetZoom(parseIntegerArgument(*zoom, "--zoom"));
  // The pages are recorded before the current page is chosen, since --page refers to a page that
  // must already exist; the zoom is then brought up to date for the finished document.
  std::optional<std::string> error = recordPages(call, *preview);
  preview->SetCurrentPage(intOption(call, "page", 1));
  preview->UpdateZoom();
  // Blocks in showModal until the window is closed. The outcome it returns is dropped for the one
  // below, which also carries the page count and any error from reading the pages.
  window.show();
  return objectOutcome(std::move(error), [&](JsonWriter& json) {
    json.key("closed").boolean(true).key("pages").integer(preview->GetTotalPages());
  });
}

}  // namespace

// --window is looked at before any other option, so a preview on the desktop needs no -o and may
// leave out --size and --zoom; the checks that follow hold only for the PNG.
Outcome runPreview(const Invocation& call) {
  if (call.args.has("window")) return showPreview(call);
  std::optional<std::string> png = call.args.value("o");
  if (!png || png->empty()) throw UsageError("-o PNG is required");
  if (!call.args.has("size")) throw UsageError("--size W,H is required");
  auto [w, h] = pairOption(call, "size");
  if (w < 1 || h < 1 || w > kMaxPreviewSide || h > kMaxPreviewSide) throw UsageError("--size must lie in 1 ... 16384 on each side");
  std::optional<std::string> zoom = call.args.value("zoom");
  if (!zoom) throw UsageError("--zoom N|width|height|fit is required");

  rpt::TPrintPreview preview(nullptr);
  preview.ShowMessage = nullptr;
  preview.setBounds(0, 0, w, h);
  applyPaperOptions(call, preview);
  if (*zoom == "width") preview.SetZoomState(rpt::zsZoomToWidth);
  else if (*zoom == "height") preview.SetZoomState(rpt::zsZoomToHeight);
  else if (*zoom == "fit") preview.SetZoomState(rpt::zsZoomToFit);
  else preview.SetZoom(parseIntegerArgument(*zoom, "--zoom"));
  std::optional<std::string> error = recordPages(call, preview);
  preview.SetCurrentPage(intOption(call, "page", 1));
  preview.UpdateZoom();
  // A PNG that cannot be written is a usage error and ends the command, whereas a faulty page only
  // adds its message to the outcome and the picture is still saved.
  try {
    zp::saveSnapshot(preview, *png);
  } catch (const zp::ImageFileError& e) {
    throw UsageError(e.what());
  }
  return objectOutcome(std::move(error), [&](JsonWriter& json) {
    json.key("png").string(*png).key("pages").integer(preview.GetTotalPages());
    // Read back from the preview instead of repeating --page, so the output names the page that
    // the preview is really on. The sheet that follows is left, top, width and height.
    json.key("page").integer(preview.CurrentPage());
    json.key("sheet").beginArray().integer(preview.Paper().left()).integer(preview.Paper().top());
    json.integer(preview.Paper().width()).integer(preview.Paper().height()).endArray();
  });
}

// The result is a bare JSON number, or null with a message when the printer query fails. The
// preview serves only to do the lookup; no page is recorded.
Outcome runPaperCode(const Invocation& call) {
  int32_t width = parseIntegerArgument(call.args.positionals().at(0), "W");
  int32_t length = parseIntegerArgument(call.args.positionals().at(1), "H");
  zp::Printer printer;
  if (std::optional<std::string> error = selectNamedPrinter(call, printer)) return failure(*error);
  rpt::TPrintPreview preview(nullptr);
  previewOnPrinter(call, preview, printer);
  try {
    int code = preview.PaperCode(width, length);
    return Outcome{std::to_string(code), std::nullopt};
  } catch (const rpt::EPrinterQuery& e) {
    return Outcome{"null", messageText(call, e.what())};
  }
}

Outcome runPrinters(const Invocation& call) {
  zp::Printer printer;
  std::optional<std::string> error;
  JsonWriter json;
  json.beginArray();
  for (int i = 0; i < printer.count(); ++i) {
    zp::PrintDevice& device = printer.device(i);
    json.beginObject().key("name").string(messageText(call, device.name()));
    json.key("default").boolean(i == printer.defaultIndex());
    // The capabilities are fetched before any key is written inside the try block. When that call
    // throws, the handler can still write "resolution" as null and "papers" as an empty array
    // without repeating a key or leaving an array open, so every printer's object has the same
    // keys. The loop goes on to the next printer, and the first error is the one reported.
    try {
      const zp::PrinterCapabilities& caps = device.capabilities();
      json.key("resolution").beginArray().integer(caps.dpiX).integer(caps.dpiY).endArray();
      json.key("papers").beginArray();
      for (const zp::PaperInfo& paper : caps.papers) {
        json.beginObject().key("name").string(messageText(call, paper.name)).key("code").integer(paper.code);
        json.key("size").beginArray().integer(paper.width).integer(paper.length).endArray().endObject();
      }
      json.endArray();
    } catch (const zp::PrintError& e) {
      json.key("resolution").null().key("papers").beginArray().endArray();
      if (!error) error = messageText(call, e.what());
    }
    json.endObject();
  }
  json.endArray();
  return Outcome{json.text(), error};
}

}  // namespace rpttool
