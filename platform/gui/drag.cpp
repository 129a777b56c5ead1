/*
 * Runs a drag as one shared state that is armed by beginDrag, started at once or by enough mouse
 * movement, and cleared by finish. Mouse moves look up the control under the pointer and tell it
 * of Enter, Move or Leave; its latest answer decides whether a release becomes a drop. Points are
 * kept in form coordinates and converted for each control that is called.
 */
#include "platform/gui/drag.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gui/control.h"
#include "platform/gui/form.h"

namespace zp {
namespace {

struct DragRun {
  Control* source = nullptr;
  bool started = false;
  Point pressedAt;     // form coordinates of the press that armed the drag
  bool pressKnown = false;
  int threshold = dragThreshold;
  Control* target = nullptr;
  bool accepted = false;
  Point lastAt;
  Form* form = nullptr;  // the form whose mouse runs the drag
};

DragRun run;

void askTarget(Control& target, DragState state, Point at) {
  Point local = run.form->toLocal(target, at);
  bool accept = false;
  target.dragOver(*run.source, local.x, local.y, state, accept);
  // Leaving clears the acceptance whatever the handler answered.
  run.accepted = state != DragState::Leave && accept;
}

void start() {
  run.started = true;
  if (run.source->onStartDrag) run.source->onStartDrag(*run.source);
}

void finish(bool drop) {
  // The state is copied and reset before any handler runs, so handlers see no drag in progress and
  // may begin a new one.
  DragRun ended = run;
  run = DragRun{};
  Control* taker = nullptr;
  if (ended.started && ended.target && ended.form) {
    Point local = ended.form->toLocal(*ended.target, ended.lastAt);
    if (drop && ended.accepted) {
      taker = ended.target;
      ended.target->dragDrop(*ended.source, local.x, local.y);
    } else {
      bool ignored = false;
      ended.target->dragOver(*ended.source, local.x, local.y, DragState::Leave, ignored);
    }
  }
  if (ended.started && ended.source->onEndDrag) {
    Point local = ended.form ? ended.form->toLocal(*ended.source, ended.lastAt) : ended.lastAt;
    ended.source->onEndDrag(*ended.source, taker, local.x, local.y);
  }
}

}  // namespace

Control* dragSource() { return run.source; }
Control* dragTarget() { return run.target; }
bool dragAccepted() { return run.accepted; }

void Control::beginDrag(bool immediate, int threshold) {
  // A drag already armed or running wins; the second request is ignored.
  if (run.source) return;
  run = DragRun{};
  run.source = this;
  run.threshold = threshold < 0 ? dragThreshold : threshold;
  if (immediate) start();
}

bool Control::dragging() const { return run.source == this; }

void Control::endDrag(bool drop) {
  if (run.source == this) finish(drop);
}

void dragMouseMoved(Form& form, Point at) {
  if (!run.source) return;
  run.form = &form;
  // Without a reported press, the first move becomes the point that distance is measured from.
  if (!run.pressKnown) {
    run.pressedAt = at;
    run.pressKnown = true;
  }
  run.lastAt = at;
  if (!run.started) {
    // The longer axis counts: with threshold 5, a press at (10,10) stays armed at (13,14) and
    // starts at (15,12).
    int moved = std::max(std::abs(at.x - run.pressedAt.x), std::abs(at.y - run.pressedAt.y));
    if (moved < run.threshold) return;
    start();
  }
  Control* under = form.controlAt(at);
  if (under != run.target) {
    if (run.target) askTarget(*run.target, DragState::Leave, at);
    run.target = under;
    if (under) askTarget(*under, DragState::Enter, at);
  } else if (under) {
    askTarget(*under, DragState::Move, at);
  }
}

void dragMouseReleased(Form& form, Point at) {
  if (!run.source) return;
  // Refreshes target and acceptance at the release point. A drag still only armed skips this, and
  // finish then clears it without calling handlers.
  if (run.started) dragMouseMoved(form, at);
  finish(true);
}

void dragPressedAt(Point at) {
  if (!run.source || run.started) return;
  run.form = run.source->form();
  run.pressedAt = at;
  run.lastAt = at;
  run.pressKnown = true;
}

void dragControlGone(Control& control) {
  // Resets directly instead of through finish, so no handler is called with a control being
  // destroyed.
  if (run.source == &control || run.form == &control) run = DragRun{};
  if (run.target == &control) {
    run.target = nullptr;
    run.accepted = false;
  }
}

}  // namespace zp
