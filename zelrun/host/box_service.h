// The boxes and pictures of a run. They need the GUI stack (Cairo, Pango,
// fonts, a screen), which the interpreter leaves unloaded until a script
// shows its first box or makes its first picture: the box library
// (libzelboxes.so, the dialogs folder) provides this service and registers
// it as it is loaded, whether the host links it or boxService() loads it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"

namespace zel {

struct EditBoxSpec;

// The status box of a run as the interpreter drives it (SBOX to CSBOX,
// GAUGE, SBMSG, CLKCANCEL); the box library's JStatusBox (status_box.h) is
// one, and these are its operations of the same names. An interface of the
// interpreter's own, so that holding one needs nothing of the box library.
class ZEL_EXPORT StatusBoxControl {
 public:
  virtual ~StatusBoxControl() = default;
  virtual bool StatusBox(std::string_view message, std::string_view caption) = 0;
  virtual void CreateSBox(std::string_view message, std::string_view caption, int32_t a, int32_t b) = 0;
  virtual bool SetStatusBoxGauge(int32_t value) = 0;
  virtual int32_t GetStatusBoxGauge() const = 0;
  virtual int32_t SetStatusBoxMsg(std::string_view message) = 0;
  virtual bool CloseStatusBox() = 0;
  virtual bool cancelRequested() const = 0;
  virtual bool shown() const = 0;
  virtual int32_t slot() const = 0;
};

// The file name of the box library, looked for beside the interpreter's libraries.
inline constexpr const char* kBoxLibrary = "libzelboxes.so";

class ZEL_EXPORT BoxService {
 public:
  virtual ~BoxService() = default;
  // The boxes of msgbox.h and edit_box.h, as they are declared there.
  virtual void JMBox(std::string_view text, std::string_view caption) = 0;
  virtual int32_t JMBox21(std::string_view text, std::string_view caption, int32_t defaultButton) = 0;
  virtual int32_t JMBox22(std::string_view text, std::string_view caption, int32_t defaultButton) = 0;
  virtual int32_t JMBox3(std::string_view text, std::string_view caption, int32_t defaultButton) = 0;
  virtual bool MsgBoxS(std::string_view text) = 0;
  virtual std::string JQBox(std::string_view prompt, std::string_view caption, std::string_view defaultText,
                            std::string_view passwordText) = 0;
  virtual std::string showEditBox(const EditBoxSpec& spec) = 0;
  // A status box (a JStatusBox) whose owner is the form active now.
  virtual std::unique_ptr<StatusBoxControl> newStatusBox() = 0;
  // A JPEG picture decoded and encoded again; throws zp::ImageFileError
  // when the bytes hold no JPEG picture.
  virtual std::vector<uint8_t> recodeJpeg(std::span<const uint8_t> jpeg) = 0;
};

// Installs the service; the box library calls it as it is loaded.
ZEL_EXPORT void setBoxService(BoxService* service);

// The service, loading the box library at the first call. Throws
// zp::ModuleError when the library cannot be loaded.
ZEL_EXPORT BoxService& boxService();

}  // namespace zel
