// Jstatusy: JStatusBox, a non-modal progress window that stays up while its
// caller works: a message, optionally a gauge and a Cancel button, a picture
// and a sound. The caller moves the gauge, changes the message and closes
// the window. Cancel stops nothing by itself: it sets the cancel byte of the
// object's stopTab entry (stop_tab.h), which the interpreter or host polls.
//
// A JStatusBox is a plain object, not a control. Its operations are GUI work
// and run on the GUI thread; only construction, the cancel query and the
// destruction of an object whose window is closed may happen elsewhere.
//
// The settings are statusBoxSettings() of box_settings.h (its own set, all
// empty or 0 at first); sound names are those of sounds.h.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gui/color.h"
#include "platform/gui/form.h"
#include "platform/gui/keys.h"
#include "platform/gui/picture.h"
#include "platform/sys/export.h"
#include "zelrun/host/box_service.h"

namespace zp {
class Gauge;
class Label;
}  // namespace zp

namespace zel {

// GetStatusBoxGauge without a shown gauge.
constexpr int32_t kNoGauge = std::numeric_limits<int32_t>::min();
// The message of SBOX without arguments.
inline constexpr const char* kDefaultStatusMessage = "正在处理，请稍候！";

// The interpreter holds its status box as a StatusBoxControl, so that it
// needs nothing of this library until a script shows one.
class ZEL_EXPORT JStatusBox : public StatusBoxControl {
 public:
  // Takes a stopTab entry. The owner form is kept, not used.
  explicit JStatusBox(zp::Form* owner);
  // Frees the stopTab entry and closes a window that is still shown (on the
  // GUI thread, waiting for it there when destroyed elsewhere).
  ~JStatusBox() override;
  JStatusBox(const JStatusBox&) = delete;
  JStatusBox& operator=(const JStatusBox&) = delete;

  // Builds and shows the window; false when one is shown already. Client
  // sizes of 0 or less are computed from the contents.
  bool StatusBoxEX(std::string_view message, std::string_view caption, std::string_view sound,
                   const zp::Picture* picture, zp::FormPosition position, bool stayOnTop,
                   zp::Color color, int32_t clientHeight, int32_t clientWidth, int32_t gaugeMin,
                   int32_t gaugeMax, uint32_t tag, bool withGauge, bool withCancel);
  // The message alone, stay-on-top, centred on the owner form.
  bool StatusBox(std::string_view message, std::string_view caption) override;
  // The message, and with a ≠ b a gauge from min(a, b) to max(a, b) and a
  // Cancel button; sets mb_GaugeWidth to 200. A window still shown is closed first.
  void CreateSBox(std::string_view message, std::string_view caption, int32_t a, int32_t b) override;

  // With a gauge shown: move it and answer true. The window repaints before and after.
  bool SetStatusBoxGauge(int32_t value) override;
  bool IncStatusBoxGauge(int32_t delta);
  // The gauge position, or kNoGauge when no window with a gauge is shown.
  int32_t GetStatusBoxGauge() const override;
  // Replaces the message of the shown window (no effect without one); always 1.
  int32_t SetStatusBoxMsg(std::string_view message) override;
  // False when no window is shown; otherwise closes and frees it.
  bool CloseStatusBox() override;

  // Handlers of the window's buttons.
  void SBoxDone(zp::Control& sender);
  // Sets the cancel byte of the stopTab entry whose number is the sender's tag.
  void CancelBtnClk(zp::Control& sender);
  void CancelBtnClk2(zp::Control& sender, zp::MouseButton button, zp::ShiftState shift, int x, int y);

  static void playsnd(std::string_view sound);
  static void StopSound();
  // A form is active on the screen.
  static bool HasParent__();

  bool shown() const override { return shown_; }
  bool hasGauge() const { return hasGauge_; }
  int32_t slot() const override { return slot_; }
  uint32_t tag() const { return tag_; }
  // The Cancel button of this object's window was pressed.
  bool cancelRequested() const override;
  // The window while it is shown (nullptr otherwise).
  zp::Form* window() const;

 private:
  void closeWindow();
  void processMessages();
  // A gauge is on a window that is still there.
  bool gaugeShown() const;

  zp::Form* window_ = nullptr;
  std::weak_ptr<void> windowAlive_;
  zp::Form* owner_;
  zp::Gauge* gauge_ = nullptr;
  zp::Label* messageLabel_ = nullptr;
  bool shown_ = false;
  bool hasGauge_ = false;
  uint32_t tag_ = 0;
  int32_t slot_;
  std::string message_;
  std::string caption_;
  int32_t gaugeMin_ = 0;
  int32_t gaugeMax_ = 0;
};

}  // namespace zel
