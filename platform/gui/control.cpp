/*
 * Implements the base behaviour of controls and of the containers that own them. Parent links lead
 * up to the form, which holds the focus and is told when its image is stale; child lists lead down
 * for painting, alignment, tab order and fonts. Setters store the new value, invalidate and then
 * call a hook such as boundsChanged or textChanged, so overrides see the new state.
 */
#include "platform/gui/control.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/drag.h"
#include "platform/gui/form.h"

namespace zp {

// --- Control ------------------------------------------------------------------

Control::Control(WinControl* parent) {
  if (parent) setParent(parent);
}

Control::~Control() {
  dragControlGone(*this);
  // The form is found by climbing parent_, so it must be told before the control is released.
  if (Form* f = form(); f && f != this) f->controlRemoved(this);
  if (parent_) parent_->release(this);
}

void Control::setParent(WinControl* parent) {
  if (parent == parent_) return;
  // The old form has to be looked up before parent_ changes.
  if (Form* f = form(); f && f != this) f->controlRemoved(this);
  if (parent_) parent_->release(this);
  parent_ = parent;
  if (parent_) {
    parent_->adopt(this);
    if (parentFont_) font_ = parent_->font();
    parent_->realign();
  }
}

// Gives null when the topmost control is not a form, as with a control not yet placed on one.
Form* Control::form() {
  Control* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<Form*>(c);
}

const Form* Control::form() const { return const_cast<Control*>(this)->form(); }

void Control::setBounds(int left, int top, int width, int height) {
  Rect next = Rect::ofSize(left, top, std::max(width, 0), std::max(height, 0));
  // Unchanged bounds stop here, which also ends the nesting when a boundsChanged override corrects
  // the size.
  if (next == bounds_) return;
  bounds_ = next;
  invalidate();
  boundsChanged();
  if (parent_ && align_ != Align::None) parent_->realign();
}

Point Control::positionOnForm() const {
  Point p{left(), top()};
  for (const WinControl* up = parent_; up; up = up->parent_) {
    Point offset = up->clientOffset();
    // The topmost parent adds its client offset but not its own position. A control at 10 in a
    // panel at 20, on a form whose offset is 4, comes to 34, taking the panel's offset as 0.
    p.x += offset.x + (up->parent_ ? up->left() : 0);
    p.y += offset.y + (up->parent_ ? up->top() : 0);
  }
  return p;
}

void Control::setAlign(Align align) {
  align_ = align;
  if (parent_) parent_->realign();
}

void Control::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  invalidate();
  // Hidden children take no part in alignment, so the siblings must be laid out again.
  if (parent_) parent_->realign();
}

bool Control::showing() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

bool Control::visibleBelowForm() const {
  // Stops before the topmost control, so a hidden form doesn't make its controls count as hidden,
  // as it does in showing().
  for (const Control* c = this; c && c->parent_; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

bool Control::enabledUpToForm() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  invalidate();
}

void Control::setColor(Color color) {
  color_ = color;
  invalidate();
}

void Control::setFont(const Font& font) {
  // A font of its own ends the control's following of the parent's font until setParentFont(true).
  parentFont_ = false;
  font_ = font;
  invalidate();
  fontChanged();
}

void Control::setParentFont(bool follow) {
  parentFont_ = follow;
  if (follow && parent_) parentFontChanged(parent_->font());
}

void Control::parentFontChanged(const Font& font) {
  // Fonts spread down through WinControl::fontChanged; a control with its own font stops them here
  // for its whole branch.
  if (!parentFont_) return;
  font_ = font;
  invalidate();
  fontChanged();
}

void Control::setText(std::string text) {
  // The same text again triggers no repaint and no textChanged().
  if (text == text_) return;
  text_ = std::move(text);
  invalidate();
  textChanged();
}

bool Control::focused() const {
  const Form* f = form();
  return f && f->activeControl() == this;
}

void Control::setFocus() {
  if (Form* f = form()) f->setActiveControl(this);
}

void Control::click() {
  if (onClick) onClick(*this);
}

void Control::dblClick() {
  if (onDblClick) onDblClick(*this);
}

void Control::invalidate() {
  ++invalidations_;
  ++paintGeneration_;
  if (Form* f = form()) f->imageStale();
}

void Control::keyDown(KeyCode& key, ShiftState shift) {
  if (onKeyDown) onKeyDown(*this, key, shift);
}

void Control::keyUp(KeyCode& key, ShiftState shift) {
  if (onKeyUp) onKeyUp(*this, key, shift);
}

void Control::keyPress(char& key) {
  if (onKeyPress) onKeyPress(*this, key);
}

void Control::mouseDown(MouseButton button, ShiftState shift, int x, int y) {
  // Focus moves before the handler runs, so onMouseDown already sees this control as focused if it
  // could take it.
  if (canFocus()) setFocus();
  if (onMouseDown) onMouseDown(*this, button, shift, x, y);
}

void Control::mouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (onMouseUp) onMouseUp(*this, button, shift, x, y);
}

void Control::mouseMove(ShiftState shift, int x, int y) {
  if (onMouseMove) onMouseMove(*this, shift, x, y);
}

void Control::dragOver(Control& source, int x, int y, DragState state, bool& accept) {
  // Having a handler counts as acceptance unless the handler sets accept to false.
  accept = bool(onDragOver);
  if (onDragOver) onDragOver(*this, source, x, y, state, accept);
}

void Control::dragDrop(Control& source, int x, int y) {
  if (onDragDrop) onDragDrop(*this, source, x, y);
}

void Control::postKey(KeyCode key, ShiftState shift, bool down) {
  // The key is delivered later, when the control may be gone, so the weak pointer is checked
  // before this is touched. The form is looked up at delivery, as the parent may have changed.
  std::weak_ptr<void> alive = lifetime();
  application().post([this, alive, key, shift, down] {
    if (alive.expired()) return;
    if (Form* f = form()) f->deliverKey(*this, key, shift, down);
  });
}

void Control::paint(Canvas&) {}

void Control::paintTo(Canvas& canvas, Point at) {
  CanvasStateGuard guard(canvas);
  // Moves the origin and narrows the clip so that paint() can draw from (0, 0) without spilling
  // over; the guard then restores the caller's state.
  canvas.setOrigin(at);
  canvas.intersectClipRect({0, 0, width(), height()});
  canvas.setFont(font_);
  paint(canvas);
}

Size Control::textExtent(std::string_view text) const {
  // Measuring needs a canvas but no drawing area, so a one-pixel bitmap does.
  Bitmap scratch(1, 1);
  Canvas canvas(scratch);
  canvas.setFont(font_);
  return canvas.textExtent(text);
}

FontMetrics Control::fontMetrics() const {
  Bitmap scratch(1, 1);
  Canvas canvas(scratch);
  canvas.setFont(font_);
  return canvas.fontMetrics();
}

// --- WinControl ----------------------------------------------------------------

WinControl::WinControl(WinControl* parent) : Control(parent) {}

WinControl::~WinControl() {
  // Children detach themselves as they go, so delete from a copy.
  std::vector<Control*> owned = children_;
  // A container owns its children and deletes the last adopted first.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) delete *it;
}

void WinControl::adopt(Control* child) {
  // Two lists, so that changing the tab order leaves the painting order alone.
  children_.push_back(child);
  tabOrder_.push_back(child);
}

void WinControl::release(Control* child) {
  std::erase(children_, child);
  std::erase(tabOrder_, child);
}

int WinControl::tabOrderOf(const Control* child) const {
  auto it = std::find(tabOrder_.begin(), tabOrder_.end(), child);
  return it == tabOrder_.end() ? -1 : int(it - tabOrder_.begin());
}

void WinControl::setTabOrder(Control* child, int position) {
  auto it = std::find(tabOrder_.begin(), tabOrder_.end(), child);
  if (it == tabOrder_.end()) return;
  tabOrder_.erase(it);
  // The position counts after removal: moving A to 2 in A, B, C leaves B, C and then gives B, C,
  // A.
  position = std::clamp(position, 0, int(tabOrder_.size()));
  tabOrder_.insert(tabOrder_.begin() + position, child);
}

void WinControl::collectTabOrder(std::vector<Control*>& out) const {
  for (Control* child : tabOrder_) {
    // A container comes before its own children, whose order is nested in its place.
    if (child->focusable()) out.push_back(child);
    if (auto* container = dynamic_cast<WinControl*>(child)) container->collectTabOrder(out);
  }
}

void WinControl::fontChanged() {
  for (Control* child : children_) child->parentFontChanged(font());
}

void WinControl::paintTo(Canvas& canvas, Point at) {
  Control::paintTo(canvas, at);
  CanvasStateGuard guard(canvas);
  // Control::paintTo has restored the canvas, so origin and clip are set again for the children.
  // They paint in list order, later ones over earlier ones.
  canvas.setOrigin(at);
  canvas.intersectClipRect({0, 0, width(), height()});
  Point client = clientOffset();
  for (Control* child : children_) {
    if (!child->visible()) continue;
    child->paintTo(canvas, {at.x + client.x + child->left(), at.y + client.y + child->top()});
  }
}

void WinControl::realign() {
  Rect free = clientRect();
  // Children's positions count from the client area's corner, so the free space is moved to start
  // at (0, 0).
  free = free.offset(-free.left, -free.top);
  // Edge-aligned children take their strips first; client-aligned ones get what is left.
  for (bool clientPass : {false, true}) {
    for (Control* child : children_) {
      Align a = child->align();
      if (!child->visible() || a == Align::None || (a == Align::Client) != clientPass) continue;
      Rect b = child->boundsRect();
      switch (a) {
        // In a 200 by 100 area, a Top child 20 high leaves 80 below it; a Left child 50 wide then
        // gets (0, 20) at 50 by 80, and a Client child the remaining 150 by 80.
        case Align::Top: b = Rect::ofSize(free.left, free.top, free.width(), b.height()); free.top += b.height(); break;
        case Align::Bottom: b = Rect::ofSize(free.left, free.bottom - b.height(), free.width(), b.height()); free.bottom -= b.height(); break;
        case Align::Left: b = Rect::ofSize(free.left, free.top, b.width(), free.height()); free.left += b.width(); break;
        case Align::Right: b = Rect::ofSize(free.right - b.width(), free.top, b.width(), free.height()); free.right -= b.width(); break;
        case Align::Client: b = free; break;
        case Align::None: break;
      }
      // Written directly because setBounds would start another realign for an aligned child.
      child->bounds_ = b;
      child->boundsChanged();
    }
  }
}

}  // namespace zp
