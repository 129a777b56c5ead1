// BitBtn: a button with a glyph beside its caption. Its kind gives the
// standard buttons of dialogs their caption, glyph, modal result and
// default or cancel role in one setting.
#pragma once

#include "platform/gui/bitmap.h"
#include "platform/gui/button.h"
#include "platform/sys/export.h"

namespace zp {

enum class BitBtnKind : uint8_t { Custom, OK, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All };
enum class ButtonLayout : uint8_t { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };

class ZEL_EXPORT BitBtn : public Button {
 public:
  explicit BitBtn(WinControl* parent);
  const char* className() const override { return "TBitBtn"; }

  BitBtnKind kind() const { return kind_; }
  // Custom keeps everything; any other kind sets the caption, the modal
  // result, default (OK, Yes) and cancel (Cancel, No) and the stock glyph.
  void setKind(BitBtnKind kind);
  // The glyph drawn beside the caption; empty: none (or the kind's stock one).
  const Bitmap& glyph() const { return glyph_; }
  void setGlyph(const Bitmap& glyph);
  ButtonLayout layout() const { return layout_; }
  void setLayout(ButtonLayout layout) { layout_ = layout; invalidate(); }
  int spacing() const { return spacing_; }
  void setSpacing(int spacing) { spacing_ = spacing; invalidate(); }

  // The stock glyph of a kind (16 x 16, transparent), empty for Custom.
  static Bitmap stockGlyph(BitBtnKind kind);
  static const char* standardCaption(BitBtnKind kind);
  static ModalResult standardModalResult(BitBtnKind kind);

 protected:
  void paintFace(Canvas& canvas, const Rect& face) override;

 private:
  BitBtnKind kind_ = BitBtnKind::Custom;
  Bitmap glyph_;
  ButtonLayout layout_ = ButtonLayout::GlyphLeft;
  int spacing_ = 4;
};

}  // namespace zp
