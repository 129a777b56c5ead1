// Label: text on a form. With autoSize on (the default) it takes the size of
// its text: the widest line by the number of lines, line breaks in the text
// starting new lines; with wordWrap on it keeps its width and grows downwards.
#pragma once

#include "platform/gui/control.h"
#include "platform/sys/export.h"

namespace zp {

enum class TextAlignment : uint8_t { Left, Right, Center };
enum class TextLayout : uint8_t { Top, Center, Bottom };

class ZEL_EXPORT Label : public Control {
 public:
  explicit Label(WinControl* parent);
  const char* className() const override { return "TLabel"; }

  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment a) { alignment_ = a; invalidate(); }
  TextLayout layout() const { return layout_; }
  void setLayout(TextLayout l) { layout_ = l; invalidate(); }
  bool transparent() const { return transparent_; }
  void setTransparent(bool on) { transparent_ = on; invalidate(); }
  bool showAccelChar() const { return showAccelChar_; }
  void setShowAccelChar(bool on);

  // The size the text needs at the label's current width (for word wrap).
  Size textSize() const;
  void paint(Canvas& canvas) override;

 protected:
  void textChanged() override { adjustSize(); }
  void fontChanged() override { adjustSize(); }
  // An auto-sized label keeps the size of its text whatever bounds it is given.
  void boundsChanged() override { adjustSize(); }

 private:
  void adjustSize();
  unsigned drawFlags() const;
  std::string measuredText() const;

  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  bool showAccelChar_ = true;
  bool adjusting_ = false;
  TextAlignment alignment_ = TextAlignment::Left;
  TextLayout layout_ = TextLayout::Top;
};

}  // namespace zp
