/*
 * Turns a request into a form, runs it modally and hands back the raw modal result. Controls are
 * created first, because the layout works from their finished sizes; positions, frame and starting
 * focus follow. An observer gets a report before the box runs and again with the answer.
 */
#include "zelrun/dialogs/message_box_builder.h"

#include <exception>
#include <memory>

#include "platform/gui/application.h"
#include "platform/gui/image.h"
#include "platform/gui/label.h"
#include "zelrun/dialogs/box_form.h"
#include "zelrun/dialogs/box_layout.h"
#include "zelrun/dialogs/box_observer.h"

namespace zel {

namespace {

// The message's character height in pixels.
constexpr int kMessageFontHeight = 12;

// The layout reads this label's width and height soon after the call, so font and text must both
// be set here.
zp::Label* addMessage(zp::Form& form, const std::string& text) {
  auto* label = new zp::Label(&form);
  const BoxSettings& settings = msgBoxSettings();
  label->setFont(settings.mb_MsgFont ? *settings.mb_MsgFont : messageFont(kMessageFontHeight));
  label->setCaption(text);
  return label;
}

std::vector<zp::BitBtn*> addButtons(zp::Form& form, const std::vector<BoxButton>& buttons) {
  std::vector<zp::BitBtn*> made;
  for (const BoxButton& b : buttons) {
    auto* button = new zp::BitBtn(&form);
    // The kind is set first, so that the request's own caption, result and glyph are the values
    // written last.
    button->setKind(b.kind);
    button->setCaption(b.caption);
    button->setModalResult(b.result);
    if (b.glyph != nullptr) button->setGlyph(*b.glyph);
    applyButtonSettings(*button, msgBoxSettings());
    made.push_back(button);
  }
  return made;
}

// Focus starts on the first button; Tab presses posted to it move the focus
// on to the default button before the user sees the box.
void focusDefault(zp::Form& form, const std::vector<zp::BitBtn*>& buttons, int32_t defaultButton) {
  form.setActiveControl(buttons.front());
  // Default 3 posts two Tab presses, taking the focus from the first button to the third; 1 or
  // less posts none.
  for (int32_t i = 1; i < defaultButton; ++i) {
    buttons.front()->postKey(zp::vkTab, 0, true);
    buttons.front()->postKey(zp::vkTab, 0, false);
  }
}

void bringApplicationForward() {
  zp::Application& app = zp::application();
  if (app.minimized()) app.restore();
  if (app.foreground()) return;
  app.bringToFront();
  // Under this setting the minimize and restore follow at once, without checking whether
  // bringToFront was enough.
  if (msgBoxSettings().mb_ForceBoxUp) {
    app.minimize();
    app.restore();
  }
}

// Gives the 1-based place of the first button with this result, for the report only; 0 means that
// no button matches.
int32_t pressedNumber(const std::vector<BoxButton>& buttons, zp::ModalResult result) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].result == result) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

int32_t buildAndShow(const MessageBoxRequest& request) {
  zp::Form* owner = activeForm();
  // Until the release below, the unique_ptr destroys the form if a step throws.
  auto form = std::make_unique<zp::Form>(owner);
  zp::Bevel* bevel = setUpBoxFrame(*form, request.caption, request.formColor, request.stayOnTop);
  form->setPosition(zp::FormPosition::MainFormCenter);

  MessageBoxParts parts{};
  zp::Image* icon = nullptr;
  if (request.icon != nullptr && !request.icon->empty()) {
    icon = new zp::Image(form.get());
    icon->setBitmap(*request.icon);
    icon->setTransparent(true);
    icon->setBounds(0, 0, request.icon->width(), request.icon->height());
    parts.icon = {request.icon->width(), request.icon->height()};
  }
  zp::Label* message = addMessage(*form, request.text);
  std::vector<zp::BitBtn*> buttons = addButtons(*form, request.buttons);
  parts.label = {message->width(), message->height()};
  // The layout is given one button size, the first one's. front() relies on runMessageBox having
  // turned away an empty list.
  parts.button = {buttons.front()->width(), buttons.front()->height()};
  parts.defaultButtonHeight = zp::Button::defaultHeight;
  parts.buttonCount = static_cast<int>(buttons.size());

  const MessageBoxGeometry g = layOutMessageBox(parts);
  if (icon != nullptr) icon->setBounds(g.icon.x, g.icon.y, icon->width(), icon->height());
  message->setBounds(g.label.x, g.label.y, message->width(), message->height());
  for (size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->setBounds(g.buttons[i].x, g.buttons[i].y, buttons[i]->width(), buttons[i]->height());
  }
  finishBoxFrame(*form, *bevel, g.client.cx, g.client.cy);
  focusDefault(*form, buttons, request.defaultButton);
  if (request.bringToFront && owner != nullptr) bringApplicationForward();

  BoxReport report{BoxKind::Message, request.caption, request.text, {}, 0, std::nullopt};
  for (const zp::BitBtn* b : buttons) report.buttons.push_back(b->caption());
  // Must come before showModal, which does not return until the box is closed.
  reportBoxShownLater(*form, report);
  const zp::ModalResult result = form->showModal();
  form.release();  // the form frees itself on closing
  report.pressed = pressedNumber(request.buttons, result);
  reportBoxAnswered(report);
  return result;
}

}  // namespace

// Exceptions derived from std::exception end here as 0; other types pass through to the caller.
int32_t runMessageBox(const MessageBoxRequest& request) {
  if (request.buttons.empty()) return 0;
  try {
    return buildAndShow(request);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace zel
