/*
 * Holds the building steps the boxes share. A box calls setUpBoxFrame first, adds its controls,
 * and calls finishBoxFrame last, because the client size is known only once everything is laid
 * out.
 */
#include "zelrun/dialogs/box_form.h"

#include "platform/gui/image.h"
#include "platform/gui/screen.h"
#include "platform/gui/system_colors.h"

namespace zel {

zp::Form* activeForm() { return zp::screen().activeForm(); }

std::string captionOrActive(std::string caption) {
  if (caption.empty()) {
    if (zp::Form* active = activeForm()) return active->caption();
  }
  return caption;
}

zp::Bevel* setUpBoxFrame(zp::Form& form, const std::string& caption, zp::Color color, bool stayOnTop) {
  form.setColor(color);
  form.setBorderStyle(zp::FormBorderStyle::Single);
  form.setBorderIcons(zp::biSystemMenu);
  form.setSystemCloseEnabled(false);
  form.setWindowState(zp::WindowState::Normal);
  form.setFormStyle(stayOnTop ? zp::FormStyle::StayOnTop : zp::FormStyle::Normal);
  form.setCaption(caption);
  form.setFreeOnClose(true);
  auto* bevel = new zp::Bevel(&form);
  bevel->setShape(zp::BevelShape::Frame);
  bevel->setStyle(zp::BevelStyle::Lowered);
  return bevel;
}

void finishBoxFrame(zp::Form& form, zp::Bevel& bevel, int clientWidth, int clientHeight) {
  form.setClientSize(clientWidth, clientHeight);
  // The inset counts on both sides: a client 200 wide gets a bevel 194 wide, starting at 3.
  bevel.setBounds(kFrameBevelInset, kFrameBevelInset, clientWidth - 2 * kFrameBevelInset,
                   clientHeight - 2 * kFrameBevelInset);
}

void addBoxPicture(zp::Form& form, const zp::Picture& picture, int& y, int& w) {
  auto* image = new zp::Image(&form);
  image->setPicture(picture);
  image->setTransparent(true);
  image->setBounds(kBoxMargin, kBoxMargin, picture.width(), picture.height());
  // The picture starts at kBoxMargin, so a height of 32 ends at 52 and puts y at 72, leaving 20
  // pixels free.
  y = picture.height() + kBelowPicture;
  w = picture.width();
}

zp::Font messageFont(int height) {
  // A negative height asks for character height rather than cell height, as in Windows fonts.
  zp::Font font(kMessageFace, -height);
  font.setCharset(zp::ansiCharset);
  font.setColor(zp::clWindowText);
  return font;
}

// An unset font or a 0 size leaves the button's own value alone.
void applyButtonSettings(zp::Button& button, const BoxSettings& settings) {
  if (settings.mb_BtnFont) button.setFont(*settings.mb_BtnFont);
  if (settings.mb_BtnHeight != 0) button.setHeight(settings.mb_BtnHeight);
  if (settings.mb_BtnWidth != 0) button.setWidth(settings.mb_BtnWidth);
}

}  // namespace zel
