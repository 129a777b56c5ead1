#include "zelrun/dialogs/box_observer.h"

#include <atomic>

#include "platform/gui/application.h"
#include "platform/gui/form.h"

namespace zel {

namespace {

std::atomic<BoxObserver*> currentObserver{nullptr};

}  // namespace

BoxObserver* setBoxObserver(BoxObserver* observer) { return currentObserver.exchange(observer); }

BoxObserver* boxObserver() { return currentObserver.load(); }

void reportBoxShown(zp::Form& form, const BoxReport& report) {
  if (BoxObserver* o = boxObserver()) o->boxShown(form, report);
}

void reportBoxShownLater(zp::Form& form, const BoxReport& report) {
  if (boxObserver() == nullptr) return;
  std::weak_ptr<void> alive = form.lifetime();
  zp::application().post([&form, alive, report] {
    if (!alive.expired()) reportBoxShown(form, report);
  });
}

void reportBoxAnswered(const BoxReport& report) {
  if (BoxObserver* o = boxObserver()) o->boxAnswered(report);
}

}  // namespace zel
