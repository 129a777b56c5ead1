// rptframe paint-format FORMAT -o PNG [--ops FILE]
// rptframe paint-ruler FORMAT --align top|left --size W,H -o PNG [--ops FILE]
// rptframe paint-page PAGE [page-read options] --size W,H [--select N] -o PNG [--ops FILE]
//
// Each paints one control into a page recording, plays the recording onto a
// bitmap for the PNG (the same pixels a bitmap canvas gives) and writes the
// recording as JSON lines for --ops.
#include <fstream>

#include "platform/gui/canvas.h"
#include "platform/gui/image_file_error.h"
#include "platform/gui/png.h"
#include "rptframe/layout/fmt_panel.h"
#include "rptframe/layout/modi_panel.h"
#include "rptframe/layout/top_ruler.h"
#include "tools/rptframe/commands.h"
#include "tools/rptframe/format_file.h"

namespace rpttool {

namespace {

constexpr int kMaxSide = 16384;

std::string outputOption(const Invocation& call) {
  std::optional<std::string> path = call.args.value("o");
  if (!path || path->empty()) throw UsageError("-o PNG is required");
  return *path;
}

void checkPageSize(int w, int h) {
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
    throw UsageError("the page size " + std::to_string(w) + " x " + std::to_string(h) +
                     " must lie in 1 ... 16384 on each side");
}

// Paints the control, saves the PNG and the operations, and describes them.
Outcome paintControl(const Invocation& call, zp::Control& control, std::optional<std::string> error = {}) {
  std::string png = outputOption(call);
  zp::PageRecording recording(control.width(), control.height());
  {
    zp::Canvas canvas(recording);
    control.paintTo(canvas, {0, 0});
  }
  zp::Bitmap bitmap(control.width(), control.height(), zp::clWhite);
  {
    zp::Canvas canvas(bitmap);
    recording.play(canvas);
  }
  try {
    zp::savePng(bitmap, png);
  } catch (const zp::ImageFileError& failure) {
    throw UsageError(failure.what());
  }
  if (std::optional<std::string> ops = call.args.value("ops")) {
    std::ofstream out(*ops, std::ios::binary);
    recording.writeJsonLines(out);
    if (!out.flush()) throw UsageError("cannot write " + *ops);
  }
  return objectOutcome(std::move(error), [&](JsonWriter& json) {
    json.key("png").string(png).key("width").integer(control.width()).key("height").integer(control.height());
    json.key("ops").integer(int64_t(recording.size()));
  });
}

}  // namespace

zp::Size sizeArgument(const Invocation& call) {
  std::optional<std::string> text = call.args.value("size");
  if (!text) throw UsageError("--size W,H is required");
  size_t comma = text->find(',');
  if (comma == std::string::npos) throw UsageError("--size needs W,H, not \"" + *text + "\"");
  int32_t w = parseIntegerArgument(text->substr(0, comma), "the width of --size");
  int32_t h = parseIntegerArgument(text->substr(comma + 1), "the height of --size");
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) throw UsageError("--size must lie in 1 ... 16384 on each side");
  return {w, h};
}

Outcome runPaintFormat(const Invocation& call) {
  auto file = readFormatFile(call.args.positionals().at(0), call.encoding);
  const rpt::TFEditDataRec& f = file->format;
  checkPageSize(f.PageWidth, f.PageHeight);
  rpt::TRFmtPanel panel(nullptr);
  panel.setBounds(0, 0, f.PageWidth, f.PageHeight);
  panel.setColor(zp::clWhite);  // the sheet of paper the format is drawn on
  panel.setBevelOuter(zp::PanelBevel::None);
  panel.EditData = &file->format;
  return paintControl(call, panel);
}

Outcome runPaintRuler(const Invocation& call) {
  std::optional<std::string> align = call.args.value("align");
  if (!align || (*align != "top" && *align != "left")) throw UsageError("--align must be top or left");
  zp::Size size = sizeArgument(call);
  auto file = readFormatFile(call.args.positionals().at(0), call.encoding);
  rpt::TTopRuler ruler(nullptr);
  ruler.setAlign(*align == "top" ? zp::Align::Top : zp::Align::Left);
  ruler.setBounds(0, 0, size.cx, size.cy);
  ruler.setBevelOuter(zp::PanelBevel::None);
  ruler.EditData = &file->format;
  return paintControl(call, ruler);
}

Outcome runPaintPage(const Invocation& call) {
  zp::Size size = sizeArgument(call);
  rpt::TRModiDataRec page;
  std::vector<std::unique_ptr<rpt::ImageHolder>> slots;
  std::optional<std::string> error = readSelectedPageArgument(call, page, slots);
  rpt::TRmodiPanel panel(nullptr);
  panel.setBounds(0, 0, size.cx, size.cy);
  panel.setColor(zp::clWhite);
  panel.setBevelOuter(zp::PanelBevel::None);
  panel.ModiData = &page;
  return paintControl(call, panel, std::move(error));
}

}  // namespace rpttool
