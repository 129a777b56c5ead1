/*
 * Delays a box's report through the GUI queue.
 */
#include <memory>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "zelrun/dialogs/box_observer.h"

namespace zel {

void reportBoxShownLater(zp::Form& form, const BoxReport& report) {
  if (boxObserver() == nullptr) return;
  // The posted call holds the form by reference, so this token tells whether it still exists.
  std::weak_ptr<void> alive = form.lifetime();
  zp::application().post([&form, alive, report] {
    if (!alive.expired()) reportBoxShown(form, report);
  });
}

}  // namespace zel
