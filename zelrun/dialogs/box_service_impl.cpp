// The box library's side of zelrun/host/box_service.h: the interpreter's
// boxes and pictures, registered as this library is loaded.
#include "zelrun/host/box_service.h"

#include "platform/gui/jpeg.h"
#include "zelrun/dialogs/box_form.h"
#include "zelrun/dialogs/edit_box.h"
#include "zelrun/dialogs/msgbox.h"
#include "zelrun/dialogs/status_box.h"

namespace zel {

namespace {

class Boxes final : public BoxService {
 public:
  void JMBox(std::string_view text, std::string_view caption) override { zel::JMBox(text, caption); }
  int32_t JMBox21(std::string_view text, std::string_view caption, int32_t defaultButton) override {
    return zel::JMBox21(text, caption, defaultButton);
  }
  int32_t JMBox22(std::string_view text, std::string_view caption, int32_t defaultButton) override {
    return zel::JMBox22(text, caption, defaultButton);
  }
  int32_t JMBox3(std::string_view text, std::string_view caption, int32_t defaultButton) override {
    return zel::JMBox3(text, caption, defaultButton);
  }
  bool MsgBoxS(std::string_view text) override { return zel::MsgBoxS(text); }
  std::string JQBox(std::string_view prompt, std::string_view caption, std::string_view defaultText,
                    std::string_view passwordText) override {
    return zel::JQBox(prompt, caption, defaultText, passwordText);
  }
  std::string showEditBox(const EditBoxSpec& spec) override { return zel::showEditBox(spec); }
  std::unique_ptr<StatusBoxControl> newStatusBox() override { return std::make_unique<JStatusBox>(activeForm()); }
  std::vector<uint8_t> recodeJpeg(std::span<const uint8_t> jpeg) override {
    zp::JpegImage image;
    image.loadFromBytes(jpeg);
    return image.saveToBytes();
  }
};

Boxes boxes;

// Registered while the library is loaded; nothing unregisters it, since the
// library stays loaded until the process ends.
const bool registered = (setBoxService(&boxes), true);

}  // namespace

}  // namespace zel
