// BoxObserver: an optional watcher of every box the dialogs show — a host's
// log, the command-line tool's list of dialogs and its snapshots. It hears of
// a box when the box is on the screen (a modal box after its focus has
// settled, before the user acts) and again when a modal box has been
// answered. Calls come on the GUI thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/export.h"

namespace zp {
class Form;
}

namespace zel {

enum class BoxKind : uint8_t { Message, Input, Status };

struct ZEL_EXPORT BoxReport {
  BoxKind kind = BoxKind::Message;
  std::string caption;               // GBK, as the title bar shows it
  std::string text;                  // the message, or an input box's labels joined by LF
  std::vector<std::string> buttons;  // captions in order
  // Answered modal boxes: the 1-based number of the button pressed (0: none).
  int32_t pressed = 0;
  // Answered input boxes: what the box returned; nothing when cancelled.
  std::optional<std::string> entered;
};

class ZEL_EXPORT BoxObserver {
 public:
  virtual ~BoxObserver() = default;
  virtual void boxShown(zp::Form& form, const BoxReport& report) = 0;
  virtual void boxAnswered(const BoxReport& report) = 0;
};

// Installs the observer (nullptr: none) and answers the one it replaces. The
// observer is not owned.
ZEL_EXPORT BoxObserver* setBoxObserver(BoxObserver* observer);
ZEL_EXPORT BoxObserver* boxObserver();

// Reports a box that is on the screen now.
ZEL_EXPORT void reportBoxShown(zp::Form& form, const BoxReport& report);
// Posts the report to the GUI queue, so that a modal box reports itself from
// its modal loop once the messages posted before (its focus keys) have run.
ZEL_EXPORT void reportBoxShownLater(zp::Form& form, const BoxReport& report);
ZEL_EXPORT void reportBoxAnswered(const BoxReport& report);

}  // namespace zel
