// The frame of a form as the classic desktop draws it: a raised window edge,
// a caption bar shaded from the caption colour to its gradient colour, the
// caption in bold, and the caption buttons (Close greyed when disabled).
#include <algorithm>

#include "platform/gui/form.h"
#include "platform/gui/frame3d.h"
#include "platform/gui/screen.h"
#include "platform/gui/system_colors.h"

namespace zp {
namespace {

constexpr int captionTextIndent = 4;
constexpr int captionButtonWidth = 16;
constexpr int captionButtonHeight = 14;
constexpr int captionButtonGap = 2;
constexpr int glyphInset = 4;
constexpr const char* captionFace = "宋体";
constexpr int captionFontHeight = -12;

// Mixes each colour channel linearly, so step 0 gives `from` and step == steps gives `to`. The
// sums are done in signed int so a channel can also fall: from 200 to 0, step 1 of 4 gives 200 -
// 50 = 150. Raising steps to at least 1 avoids a division by zero when the bar is one pixel wide.
Color blend(Color from, Color to, int step, int steps) {
  auto mix = [&](uint8_t a, uint8_t b) { return uint8_t(a + (int(b) - int(a)) * step / std::max(steps, 1)); };
  // System colour constants are resolved to RGB first, because the channels can only be mixed once
  // they are real colour values.
  Color f = colorToRgb(from), t = colorToRgb(to);
  return rgb(mix(redOf(f), redOf(t)), mix(greenOf(f), greenOf(t)), mix(blueOf(f), blueOf(t)));
}

void paintCaptionBar(Canvas& canvas, const Rect& bar, bool active) {
  Color from = active ? clActiveCaption : clInactiveCaption;
  Color to = active ? clGradientActiveCaption : clGradientInactiveCaption;
  // One column per pixel. Dividing by width - 1 makes the last column exactly `to`: in a bar 101
  // wide it is step 100 of 100.
  for (int x = bar.left; x < bar.right; ++x) {
    canvas.brush() = {blend(from, to, x - bar.left, bar.width() - 1), BrushStyle::Solid};
    canvas.fillRect({x, bar.top, x + 1, bar.bottom});
  }
}

// The close glyph: an X of two-pixel strokes, grey with a white shadow when disabled.
void paintCloseGlyph(Canvas& canvas, const Rect& face, bool enabled) {
  auto cross = [&](int dx, int dy, Color color) {
    canvas.pen() = {color, 1, PenStyle::Solid, PenMode::Copy};
    int l = face.left + glyphInset + dx, t = face.top + glyphInset - 1 + dy;
    // With a button 14 high and an inset of 4 the strokes span 14 - 8 + 1 = 7 pixels.
    int size = face.height() - 2 * glyphInset + 1;
    for (int w = 0; w < 2; ++w) {
      canvas.moveTo(l + w, t);
      canvas.lineTo(l + w + size, t + size);
      canvas.moveTo(l + w + size - 1, t);
      canvas.lineTo(l + w - 1, t + size);
    }
  };
  if (enabled) {
    cross(0, 0, clBtnText);
  } else {
    // The white copy goes down first, one pixel right and down, and the grey one over it; in the
    // other order the shadow would cover the glyph.
    cross(1, 1, clBtnHighlight);
    cross(0, 0, clGrayText);
  }
}

void paintCaptionButton(Canvas& canvas, const Rect& r) {
  canvas.brush() = {clBtnFace, BrushStyle::Solid};
  canvas.fillRect(r);
  drawEdge(canvas, r, Edge3D::Raised);
}

}  // namespace

// Fills the whole window, client area included, so it has to run before anything inside the form
// is painted. The canvas comes back with its brush changed, and for a bordered form its font too.
void Form::paintFrame(Canvas& canvas) {
  Rect all{0, 0, width(), height()};
  canvas.brush() = {clBtnFace, BrushStyle::Solid};
  canvas.fillRect(all);
  if (borderStyle_ == FormBorderStyle::None) return;
  drawEdge(canvas, all, Edge3D::Window);
  int frame = frameWidth(borderStyle_);
  // The bar stops one row short of the caption height, which leaves a line of face colour beneath
  // it.
  Rect bar{frame, frame, width() - frame, frame + captionHeight(borderStyle_) - 1};
  paintCaptionBar(canvas, bar, screen().activeForm() == this);

  // Tracks where the caption text must end: the bar's right edge, or the Close button's left edge
  // once that is drawn.
  int buttonsLeft = bar.right;
  if (borderIcons_ & biSystemMenu) {
    int top = bar.top + (bar.height() - captionButtonHeight) / 2;
    Rect close = Rect::ofSize(bar.right - captionButtonGap - captionButtonWidth, top,
                              captionButtonWidth, captionButtonHeight);
    paintCaptionButton(canvas, close);
    paintCloseGlyph(canvas, close, systemCloseEnabled_);
    buttonsLeft = close.left;
  }

  canvas.font() = Font(captionFace, captionFontHeight, fsBold);
  canvas.font().setColor(screen().activeForm() == this ? clCaptionText : clInactiveCaptionText);
  // Set after the button has been painted, since that leaves a solid brush; a solid one here would
  // put a box behind the text and hide the gradient.
  canvas.brush().style = BrushStyle::Clear;
  Rect text{bar.left + captionTextIndent, bar.top, buttonsLeft - captionButtonGap, bar.bottom};
  canvas.drawText(caption(), text, dtSingleLine | dtVCenter | dtNoPrefix);
}

}  // namespace zp
