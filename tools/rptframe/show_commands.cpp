// rptframe show-format FORMAT
// rptframe show-page PAGE [page-read options] --size W,H [--select N]
//
// The painted controls of paint-format and paint-page in a real window on
// the desktop, for a person to check by eye: the format panel with its top
// and left rulers, or the modification panel with the page. The command
// waits until the window is closed (its Close box, or Esc).
#include <algorithm>
#include <memory>

#include "rptframe/layout/fmt_panel.h"
#include "rptframe/layout/modi_panel.h"
#include "rptframe/layout/top_ruler.h"
#include "tools/rptframe/commands.h"
#include "tools/rptframe/format_file.h"
#include "tools/rptframe/show_window.h"

namespace rpttool {

namespace {

constexpr int kTopRulerHeight = 26;
constexpr int kLeftRulerWidth = 40;

}  // namespace

Outcome runShowFormat(const Invocation& call) {
  auto file = readFormatFile(call.args.positionals().at(0), call.encoding);
  const rpt::TFEditDataRec& f = file->format;
  ShowWindow window(call.args.positionals().at(0), {f.PageWidth + kLeftRulerWidth, f.PageHeight + kTopRulerHeight});
  auto* top = new rpt::TTopRuler(&window.form);
  top->setBounds(0, 0, f.PageWidth + kLeftRulerWidth, kTopRulerHeight);
  top->setAlign(zp::Align::Top);
  top->setBevelOuter(zp::PanelBevel::None);
  top->EditData = &file->format;
  auto* left = new rpt::TTopRuler(&window.form);
  left->setBounds(0, 0, kLeftRulerWidth, f.PageHeight);
  left->setAlign(zp::Align::Left);
  left->setBevelOuter(zp::PanelBevel::None);
  left->EditData = &file->format;
  auto* panel = new rpt::TRFmtPanel(&window.form);
  panel->setBounds(kLeftRulerWidth, kTopRulerHeight, f.PageWidth, f.PageHeight);
  panel->setColor(zp::clWhite);
  panel->setBevelOuter(zp::PanelBevel::None);
  panel->EditData = &file->format;
  return window.show();
}

Outcome runShowPage(const Invocation& call) {
  zp::Size size = sizeArgument(call);
  rpt::TRModiDataRec page;
  std::vector<std::unique_ptr<rpt::ImageHolder>> slots;
  std::optional<std::string> error = readSelectedPageArgument(call, page, slots);
  ShowWindow window(call.args.positionals().at(0), size);
  auto* panel = new rpt::TRmodiPanel(&window.form);
  panel->setBounds(0, 0, size.cx, size.cy);
  panel->setColor(zp::clWhite);
  panel->setBevelOuter(zp::PanelBevel::None);
  panel->ModiData = &page;
  return window.show();
}

}  // namespace rpttool
