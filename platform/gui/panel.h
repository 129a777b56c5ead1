// Panel: a container with an outer and an inner bevel and a centred caption.
#pragma once

#include <algorithm>

#include "platform/gui/control.h"
#include "platform/gui/label.h"
#include "platform/sys/export.h"

namespace zp {

// None skips the bevel in paint and passes the rectangle on unchanged; the other two draw one edge
// per unit of bevel width, each starting from the rectangle the last one returned.
enum class PanelBevel : uint8_t { None, Lowered, Raised };

class ZEL_EXPORT Panel : public WinControl {
 public:
  explicit Panel(WinControl* parent);
  const char* className() const override { return "TPanel"; }

  PanelBevel bevelOuter() const { return bevelOuter_; }
  void setBevelOuter(PanelBevel b) { bevelOuter_ = b; invalidate(); }
  PanelBevel bevelInner() const { return bevelInner_; }
  void setBevelInner(PanelBevel b) { bevelInner_ = b; invalidate(); }
  int bevelWidth() const { return bevelWidth_; }
  // Widths below 1 are stored as 1, so setBevelWidth(0) still draws one edge; a bevel is turned
  // off with PanelBevel::None.
  void setBevelWidth(int w) { bevelWidth_ = std::max(w, 1); invalidate(); }
  TextAlignment alignment() const { return alignment_; }
  // The value indexes a table of text flags in paint, which follows the enum's order.
  void setAlignment(TextAlignment a) { alignment_ = a; invalidate(); }

  void paint(Canvas& canvas) override;

 private:
  PanelBevel bevelOuter_ = PanelBevel::Raised;
  PanelBevel bevelInner_ = PanelBevel::None;
  int bevelWidth_ = 1;
  TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace zp
