// Screen: the desktop the forms live on — its size (1024 x 768 unless a host
// or test says otherwise), the forms on it, the active form, and the fonts.
// Belongs to the GUI thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/font.h"
#include "platform/gui/geometry.h"
#include "platform/sys/export.h"

namespace zp {

class Control;
class Form;

class ZEL_EXPORT Screen {
 public:
  static constexpr int defaultWidth = 1024;
  static constexpr int defaultHeight = 768;

  int width() const { return width_; }
  int height() const { return height_; }
  void setSize(int width, int height);
  // The screen's own resolution (a real screen reports it). Painting keeps
  // its 96-dpi pixels whatever the screen says, so layouts stay exact.
  int pixelsPerInch() const { return pixelsPerInch_; }
  void setPixelsPerInch(int dpi) { pixelsPerInch_ = dpi > 0 ? dpi : screenPixelsPerInch; }
  Rect desktopRect() const { return {0, 0, width_, height_}; }

  // Where point `p` of a control (in its own coordinates) lies on the screen.
  Point clientToScreen(const Control& control, Point p) const;
  // A real screen knows where its window manager put each form's client
  // area; without it the form's frame is taken where the form says.
  using ClientOrigins = std::function<std::optional<Point>(const Form& form)>;
  void setClientOrigins(ClientOrigins source) { clientOrigins_ = std::move(source); }

  // The form most recently shown or activated that is still visible, or nullptr.
  Form* activeForm() const;
  // Makes a visible form the active one; a real screen brings its window to the front.
  void activate(Form* form);
  // Every form that exists, in creation order.
  const std::vector<Form*>& forms() const { return forms_; }

  // Installed faces and the desktop faces fonts.conf maps, sorted by name.
  const std::vector<std::string>& fonts();
  // Re-reads the font list (after fonts were installed).
  void resetFonts() { fonts_.clear(); }
  Font iconFont() const;
  Font menuFont() const;
  Font hintFont() const;

  // Internal: forms report their life here.
  void formCreated(Form* form);
  void formDestroyed(Form* form);
  void formShown(Form* form);
  void formHidden(Form* form);

 private:
  int width_ = defaultWidth;
  int height_ = defaultHeight;
  int pixelsPerInch_ = screenPixelsPerInch;
  ClientOrigins clientOrigins_;
  std::vector<Form*> forms_;
  std::vector<Form*> activation_;  // visible forms, most recently activated last
  std::vector<std::string> fonts_;
};

ZEL_EXPORT Screen& screen();

}  // namespace zp
