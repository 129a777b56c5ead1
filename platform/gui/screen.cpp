/*
 * Keeps the desktop's record of forms and turns control points into screen points. Forms report
 * creation, showing, hiding and destruction here; forms_ holds them in creation order, while the
 * back of activation_ is the active form. Destruction removes a form from both lists, so neither
 * keeps a dangling pointer.
 */
#include "platform/gui/screen.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/font_config.h"
#include "platform/gui/form.h"

namespace zp {
namespace {

constexpr const char* desktopUiFace = "宋体";
constexpr int desktopUiFontHeight = -12;

}  // namespace

Screen& screen() {
  static Screen instance;
  return instance;
}

void Screen::setSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

Point Screen::clientToScreen(const Control& control, Point p) const {
  Point onForm = control.positionOnForm();
  const Form* form = control.form();
  if (!form) return {onForm.x + p.x, onForm.y + p.y};
  int frame = Form::frameWidth(form->borderStyle());
  // The offset cancels out unless a host supplies a real client origin. With form left 100, frame
  // 4, onForm.x 10 and p.x 3, the result is 104 + 10 - 4 + 3 = 113; a real origin of 200 gives
  // 209.
  Point clientOffset{frame, frame + Form::captionHeight(form->borderStyle())};
  Point client{form->left() + clientOffset.x, form->top() + clientOffset.y};
  if (clientOrigins_)
    if (std::optional<Point> real = clientOrigins_(*form)) client = *real;
  return {client.x + onForm.x - clientOffset.x + p.x, client.y + onForm.y - clientOffset.y + p.y};
}

Form* Screen::activeForm() const { return activation_.empty() ? nullptr : activation_.back(); }

void Screen::activate(Form* form) {
  if (!form || !form->visible() || form->isPopup()) return;
  // Erasing before appending keeps one entry per form, so hiding the active form uncovers the one
  // activated before it.
  std::erase(activation_, form);
  activation_.push_back(form);
  if (EventSource* source = application().eventSource()) source->formActivated(*form);
}

const std::vector<std::string>& Screen::fonts() {
  // An empty list means not yet loaded, which is how resetFonts forces a reload.
  if (fonts_.empty())
    for (const FontFamilyInfo& family : fontFamilies()) fonts_.push_back(family.name);
  return fonts_;
}

Font Screen::iconFont() const { return Font(desktopUiFace, desktopUiFontHeight); }
Font Screen::menuFont() const { return Font(desktopUiFace, desktopUiFontHeight); }
Font Screen::hintFont() const { return Font(desktopUiFace, desktopUiFontHeight); }

void Screen::formCreated(Form* form) { forms_.push_back(form); }

void Screen::formDestroyed(Form* form) {
  std::erase(forms_, form);
  std::erase(activation_, form);
}

void Screen::formShown(Form* form) {
  std::erase(activation_, form);
  // A popup shows over the active form and leaves it active.
  if (!form->isPopup()) activation_.push_back(form);
  if (EventSource* source = application().eventSource()) source->screenChanged();
}

void Screen::formHidden(Form* form) {
  std::erase(activation_, form);
  if (EventSource* source = application().eventSource()) source->screenChanged();
}

}  // namespace zp
