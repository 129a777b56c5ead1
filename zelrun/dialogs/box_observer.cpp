// The observer's registry, part of the interpreter's library (hosts install
// an observer before any box is shown); reportBoxShownLater, which works on
// the form itself, is with the boxes (box_shown_later.cpp).
#include "zelrun/dialogs/box_observer.h"

#include <atomic>

namespace zel {

namespace {

std::atomic<BoxObserver*> currentObserver{nullptr};

}  // namespace

BoxObserver* setBoxObserver(BoxObserver* observer) { return currentObserver.exchange(observer); }

BoxObserver* boxObserver() { return currentObserver.load(); }

void reportBoxShown(zp::Form& form, const BoxReport& report) {
  if (BoxObserver* o = boxObserver()) o->boxShown(form, report);
}

void reportBoxAnswered(const BoxReport& report) {
  if (BoxObserver* o = boxObserver()) o->boxAnswered(report);
}

}  // namespace zel
