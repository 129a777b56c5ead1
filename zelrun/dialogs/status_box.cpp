/*
 * Builds a non-modal status window from top to bottom and lets its holder update it while other
 * work runs. StatusBoxEX does the building; StatusBox and CreateSBox call it with mostly fixed
 * arguments. The gauge and message setters pump messages themselves, so the window can paint and
 * Cancel clicks can arrive although the working caller is not in a message loop. A click travels
 * through the button's tag to the stopTab entry and is read back by cancelRequested. The form can
 * go away before this object does, and window() is the test for that.
 */
#include "zelrun/dialogs/status_box.h"

#include <algorithm>
#include <cstdint>

#include "platform/gui/application.h"
#include "platform/gui/bit_button.h"
#include "platform/gui/gauge.h"
#include "platform/gui/label.h"
#include "platform/gui/system_colors.h"
#include "zelrun/dialogs/box_form.h"
#include "zelrun/dialogs/box_observer.h"
#include "zelrun/dialogs/box_settings.h"
#include "zelrun/dialogs/sounds.h"
#include "zelrun/dialogs/stop_tab.h"

namespace zel {

namespace {

// The layout's margin, first cursor position and the gap below every item.
constexpr int kMargin = kBoxMargin;
constexpr int kItemGap = 20;
// The message is this many pixels wide per byte, in characters this high.
constexpr int kPixelsPerMessageByte = 8;
constexpr int kMessageFontHeight = 14;
constexpr int kDefaultGaugeHeight = 20;
// CreateSBox's gauge width.
constexpr int32_t kCreatedGaugeWidth = 200;

// y is the top of the next item, w the widest item so far without side margins. Each added item
// moves y down and may widen w.
struct Layout {
  zp::Form& form;
  int y = kMargin;
  int w = kMargin;
};

zp::Label* addMessage(Layout& l, std::string_view message) {
  const BoxSettings& s = statusBoxSettings();
  auto* label = new zp::Label(&l.form);
  // The font comes while the label still sizes itself, so its height is the font's line.
  label->setFont(s.mb_MsgFont ? *s.mb_MsgFont : messageFont(kMessageFontHeight));
  label->setAlignment(zp::TextAlignment::Center);
  label->setAutoSize(false);
  label->setBounds(kMargin, l.y, label->width(), label->height());
  label->setCaption(std::string(message));
  // Counts bytes, not characters: 30 bytes give 240 pixels, while an empty message gives 0 and
  // leaves l.w as it was.
  label->setWidth(kPixelsPerMessageByte * static_cast<int>(message.size()));
  l.y += label->height() + kItemGap;
  l.w = std::max(l.w, label->width());
  return label;
}

zp::Gauge* addGauge(Layout& l, zp::Color windowColor, int32_t minimum, int32_t maximum) {
  const BoxSettings& s = statusBoxSettings();
  auto* gauge = new zp::Gauge(&l.form);
  // A setting of 0 means unset. The width then follows the widest item above, so the picture and
  // message must be laid out first.
  gauge->setBounds(kMargin, l.y, s.mb_GaugeWidth != 0 ? s.mb_GaugeWidth : l.w,
                   s.mb_GaugeHeight != 0 ? s.mb_GaugeHeight : kDefaultGaugeHeight);
  gauge->setForeColor(s.mb_GaugeForeColor);
  gauge->setBackColor(s.mb_GaugeBackColor != 0 ? s.mb_GaugeBackColor : windowColor);
  gauge->setMaxValue(maximum);
  gauge->setMinValue(minimum);
  gauge->setProgress(minimum);
  l.y += gauge->height() + kItemGap;
  l.w = std::max(l.w, gauge->width());
  return gauge;
}

}  // namespace

JStatusBox::JStatusBox(zp::Form* owner) : owner_(owner), slot_(stopTab().take()) {}

JStatusBox::~JStatusBox() {
  stopTab().release(slot_);
  // An object without a live window skips the GUI thread altogether, which is what lets it be
  // destroyed on another thread.
  if (window() != nullptr) {
    zp::application().synchronize([this] { closeWindow(); });
  }
}

// window_ may still hold the address of a form that is gone; the expired lifetime token is what
// reveals it.
zp::Form* JStatusBox::window() const { return windowAlive_.expired() ? nullptr : window_; }

bool JStatusBox::cancelRequested() const { return stopTab().cancelRequested(slot_); }

void JStatusBox::processMessages() { zp::application().processMessages(); }

bool JStatusBox::StatusBoxEX(std::string_view message, std::string_view caption, std::string_view sound,
                             const zp::Picture* picture, zp::FormPosition position, bool stayOnTop,
                             zp::Color color, int32_t clientHeight, int32_t clientWidth,
                             int32_t gaugeMin, int32_t gaugeMax, uint32_t tag, bool withGauge,
                             bool withCancel) {
  if (shown_) return false;
  hasGauge_ = withGauge;
  playsnd(sound);
  std::string title(caption);
  // Without an active form the position argument is ignored and the caption is used as given.
  zp::FormPosition place = zp::FormPosition::DesktopCenter;
  if (HasParent__()) {
    place = position;
    title = captionOrActive(std::move(title));
  }
  auto* form = new zp::Form(nullptr);
  zp::Bevel* bevel = setUpBoxFrame(*form, title, color, stayOnTop);
  form->setPosition(place);
  window_ = form;
  windowAlive_ = form->lifetime();

  Layout l{*form};
  if (picture != nullptr && !picture->empty()) addBoxPicture(l.form, *picture, l.y, l.w);
  messageLabel_ = addMessage(l, message);
  gauge_ = withGauge ? addGauge(l, color, gaugeMin, gaugeMax) : nullptr;
  BoxReport report{BoxKind::Status, title, std::string(message), {}, 0, std::nullopt};
  if (withCancel) {
    BoxSettings& s = statusBoxSettings();
    auto* cancel = new zp::BitBtn(form);
    // CancelBtnClk finds the entry through this tag, so it must be the slot; the caller's own tag
    // is merely kept in tag_.
    cancel->setTag(slot_);
    tag_ = tag;
    cancel->setTop(l.y);
    cancel->setKind(zp::BitBtnKind::Cancel);
    // Set after the kind, so that mrNone replaces any modal result the kind brings.
    cancel->setModalResult(zp::mrNone);
    applyButtonSettings(*cancel, s);
    cancel->setCaption(captionOrDefault(s.mb_BtnCancel, kDefaultStatusCancel));
    cancel->onClick = [this](zp::Control& sender) { CancelBtnClk(sender); };
    // The press already requests the cancel, before the button is released. The click that follows
    // just writes the same 1 again.
    cancel->onMouseDown = [this](zp::Control& sender, zp::MouseButton b, zp::ShiftState shift, int x,
                                 int y) { CancelBtnClk2(sender, b, shift, x, y); };
    if (cancel->width() < l.w) {
      // Centres the button in the full client width: with l.w 240 and a button 80 wide, left is
      // kMargin + 80. A button at least as wide as the contents starts at the margin and sets the
      // width instead.
      cancel->setLeft((l.w + 2 * kMargin) / 2 - cancel->width() / 2);
    } else {
      cancel->setLeft(kMargin);
      l.w = cancel->width();
    }
    l.y += cancel->height() + kItemGap;
    report.buttons.push_back(cancel->caption());
  }
  // l.y already includes the gap below the last item, which becomes the bottom space.
  finishBoxFrame(*form, *bevel, clientWidth > 0 ? clientWidth : l.w + 2 * kMargin,
                 clientHeight > 0 ? clientHeight : l.y);
  processMessages();
  form->show();
  processMessages();
  shown_ = true;
  reportBoxShown(*form, report);
  return true;
}

bool JStatusBox::StatusBox(std::string_view message, std::string_view caption) {
  return StatusBoxEX(message, caption, "", nullptr, zp::FormPosition::OwnerFormCenter, true, zp::clBtnFace,
                     0, 0, 0, 0, 0, false, false);
}

void JStatusBox::CreateSBox(std::string_view message, std::string_view caption, int32_t a, int32_t b) {
  // Must come first, since StatusBoxEX refuses to build while shown_ is set.
  closeWindow();
  message_ = std::string(message);
  caption_ = std::string(caption);
  gaugeMin_ = std::min(a, b);
  gaugeMax_ = std::max(a, b);
  // This changes the shared settings, also when a equals b, and the width stays in force for later
  // status boxes.
  statusBoxSettings().mb_GaugeWidth = kCreatedGaugeWidth;
  if (a == b) {
    StatusBox(message_, caption_);
    return;
  }
  StatusBoxEX(message_, caption_, "", nullptr, zp::FormPosition::OwnerFormCenter, true, zp::clBtnFace, 0,
              0, gaugeMin_, gaugeMax_, 0, true, true);
}

// gauge_ points into the form, so the form must be known to be alive before the gauge is touched.
bool JStatusBox::gaugeShown() const { return shown_ && gauge_ != nullptr && window() != nullptr; }

bool JStatusBox::SetStatusBoxGauge(int32_t value) {
  if (!gaugeShown()) return false;
  processMessages();
  gauge_->setProgress(value);
  processMessages();
  return true;
}

bool JStatusBox::IncStatusBoxGauge(int32_t delta) {
  if (!gaugeShown()) return false;
  processMessages();
  // Added in 64 bits and clamped, so a position of 2147483647 plus 1 stays there instead of
  // overflowing.
  const int64_t next = int64_t(gauge_->progress()) + delta;
  gauge_->setProgress(static_cast<int32_t>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX)));
  processMessages();
  return true;
}

int32_t JStatusBox::GetStatusBoxGauge() const {
  if (!gaugeShown()) return kNoGauge;
  return gauge_->progress();
}

int32_t JStatusBox::SetStatusBoxMsg(std::string_view message) {
  if (messageLabel_ == nullptr || window() == nullptr) return 1;
  processMessages();
  // Only the caption changes; the label's width was set from the first message, with auto-size
  // off.
  messageLabel_->setCaption(std::string(message));
  processMessages();
  return 1;
}

bool JStatusBox::CloseStatusBox() {
  // Tests shown_ rather than window(), so the state is still reset, and true returned, when the
  // form has already gone.
  if (!shown_) return false;
  closeWindow();
  return true;
}

// Drops the gauge and label pointers along with the form that holds them. The stopTab entry is
// untouched, so cancelRequested answers the same after closing.
void JStatusBox::closeWindow() {
  if (zp::Form* form = window()) form->close();
  window_ = nullptr;
  windowAlive_.reset();
  gauge_ = nullptr;
  messageLabel_ = nullptr;
  shown_ = false;
  hasGauge_ = false;
}

void JStatusBox::SBoxDone(zp::Control&) { CloseStatusBox(); }

void JStatusBox::CancelBtnClk(zp::Control& sender) { stopTab().requestCancel(static_cast<int32_t>(sender.tag())); }

void JStatusBox::CancelBtnClk2(zp::Control& sender, zp::MouseButton, zp::ShiftState, int, int) {
  CancelBtnClk(sender);
}

void JStatusBox::playsnd(std::string_view sound) { playSoundName(sound); }

void JStatusBox::StopSound() { stopSounds(); }

bool JStatusBox::HasParent__() { return activeForm() != nullptr; }

}  // namespace zel
