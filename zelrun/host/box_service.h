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
class JStatusBox;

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
  // A status box whose owner is the form active now (status_box.h).
  virtual std::unique_ptr<JStatusBox> newStatusBox() = 0;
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
