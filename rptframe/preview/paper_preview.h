// TPaperPreview: a sheet of paper on screen — an edge, a drop shadow and the
// paper itself — whose OnPaint draws what lies on the sheet.
#pragma once

#include <functional>

#include "platform/gui/control.h"
#include "platform/gui/system_colors.h"
#include "platform/sys/export.h"

namespace rpt {

class TPaperPreview;
using TPaperPaintEvent = std::function<void(TPaperPreview& sender, zp::Canvas& canvas, const zp::Rect& pageRect)>;

class ZEL_EXPORT TPaperPreview : public zp::Control {
 public:
  explicit TPaperPreview(zp::WinControl* parent);
  const char* className() const override { return "TPaperPreview"; }

  zp::Color BorderColor() const { return borderColor_; }
  void SetBorderColor(zp::Color c) { borderColor_ = c; invalidate(); }
  int BorderSize() const { return borderSize_; }
  void SetBorderSize(int size);
  zp::Color PaperColor() const { return paperColor_; }
  void SetPaperColor(zp::Color c) { paperColor_ = c; invalidate(); }
  zp::Color ShadowColor() const { return shadowColor_; }
  void SetShadowColor(zp::Color c) { shadowColor_ = c; invalidate(); }
  int ShadowSize() const { return shadowSize_; }
  void SetShadowSize(int size);
  // The sheet area: the control's size less twice the edge and one shadow.
  int PaperWidth() const { return width() - 2 * borderSize_ - shadowSize_; }
  int PaperHeight() const { return height() - 2 * borderSize_ - shadowSize_; }
  void SetPaperWidth(int w) { setWidth(w + 2 * borderSize_ + shadowSize_); }
  void SetPaperHeight(int h) { setHeight(h + 2 * borderSize_ + shadowSize_); }

  TPaperPaintEvent OnPaint;

  // (BorderSize, BorderSize, width - ShadowSize - BorderSize, height - ShadowSize - BorderSize)
  virtual zp::Rect PageRect() const;
  void paint(zp::Canvas& canvas) override;

 private:
  zp::Color borderColor_ = zp::clBlack;
  int borderSize_ = 1;
  zp::Color paperColor_ = zp::clWhite;
  zp::Color shadowColor_ = zp::clBtnShadow;
  int shadowSize_ = 3;
};

}  // namespace rpt
