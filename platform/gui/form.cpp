/*
 * Runs a top-level window's life: placing, showing, closing, focus, keyboard routing and painting.
 * Showing places the form, tells the screen and gives a control the focus. Both ways of closing
 * pass through askClose, directly from close() or from the loop in showModal, where close() only
 * sets a result. Keys go to the focused control, after a preview by the form if that is on, and
 * what is left over drives the tab order, buttons and accelerators; a key or character of 0 means
 * it was used up. Deletion through release() is posted, so a form can close itself from its own
 * handlers.
 */
#include "platform/gui/form.h"

#include <algorithm>
#include <cctype>

#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/check_box.h"
#include "platform/gui/screen.h"
#include "platform/gui/users.h"
#include "platform/gui/window_icon.h"

namespace zp {
namespace {

constexpr int defaultFormWidth = 320;
constexpr int defaultFormHeight = 240;

struct FrameMetrics {
  int frame;    // border thickness on every side
  int caption;  // caption bar and the line below it
};
// ORDER BORDERSTYLE: None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin.
constexpr FrameMetrics frameMetrics[] = {{0, 0}, {3, 19}, {4, 19}, {3, 19}, {3, 16}, {4, 16}};

const FrameMetrics& metricsOf(FormBorderStyle style) { return frameMetrics[size_t(style)]; }

// Clears the modal state however the modal loop ends.
struct ModalScope {
  Form& form;
  bool& modal;
  ~ModalScope() {
    // Cleared before hiding, so onHide already sees a form that is not modal.
    modal = false;
    if (form.visible()) form.setVisible(false);
  }
};

}  // namespace

Form::Form(Form* owner) : WinControl(nullptr), owner_(owner) {
  // The qualified call goes round Form::setVisible, which would report a hide to the screen before
  // formCreated has announced the form.
  Control::setVisible(false);
  setBounds(0, 0, defaultFormWidth, defaultFormHeight);
  if (owner_) owner_->attachOwned(this);
  screen().formCreated(this);
}

Form::~Form() {
  // Walks a copy: each deleted form calls detachOwned on this one and so changes ownedForms_
  // during the loop.
  std::vector<Form*> owned = ownedForms_;
  for (Form* f : owned) delete f;
  if (owner_) owner_->detachOwned(this);
  screen().formDestroyed(this);
  if (application().mainForm() == this) application().setMainForm(nullptr);
}

void Form::detachOwned(Form* form) { std::erase(ownedForms_, form); }

void Form::setIcon(const Picture& icon) {
  icon_ = icon;
  iconChanged();
}

void Form::setBorderStyle(FormBorderStyle style) {
  // The client area keeps its size and the outer bounds change: 320 x 240 as Sizeable has a client
  // area of 312 x 213, and under None the form shrinks to just that.
  Rect client = clientRect();
  borderStyle_ = style;
  setClientSize(client.width(), client.height());
}

int Form::frameWidth(FormBorderStyle style) { return metricsOf(style).frame; }
int Form::captionHeight(FormBorderStyle style) { return metricsOf(style).caption; }

Point Form::clientOffset() const {
  const FrameMetrics& m = metricsOf(borderStyle_);
  return {m.frame, m.frame + m.caption};
}

Rect Form::clientRect() const {
  const FrameMetrics& m = metricsOf(borderStyle_);
  return {0, 0, std::max(width() - 2 * m.frame, 0), std::max(height() - 2 * m.frame - m.caption, 0)};
}

void Form::setClientWidth(int width) { setWidth(width + 2 * metricsOf(borderStyle_).frame); }

void Form::setClientHeight(int height) {
  const FrameMetrics& m = metricsOf(borderStyle_);
  setHeight(height + 2 * m.frame + m.caption);
}

void Form::placeOnScreen() {
  Rect desktop = screen().desktopRect();
  Rect around = desktop;
  Form* main = application().mainForm();
  if (position_ == FormPosition::MainFormCenter && main && main != this) around = main->boundsRect();
  if (position_ == FormPosition::OwnerFormCenter) {
    if (owner_) around = owner_->boundsRect();
    else if (main && main != this) around = main->boundsRect();
  }
  bool centred = position_ == FormPosition::ScreenCenter || position_ == FormPosition::DesktopCenter ||
                 position_ == FormPosition::MainFormCenter || position_ == FormPosition::OwnerFormCenter;
  if (!centred) return;
  int x = around.left + (around.width() - width()) / 2;
  int y = around.top + (around.height() - height()) / 2;
  // A centred form stays on the desktop when it fits there.
  x = std::max(desktop.left, std::min(x, desktop.right - width()));
  // The outer max wins, so a form too large for the desktop keeps its top edge on it, as it does
  // its left one: 900 high on a desktop from 0 to 768, y goes from -66 to -132 and then to 0.
  y = std::max(desktop.top, std::min(y, desktop.bottom - height()));
  setBounds(x, y, width(), height());
}

void Form::setVisible(bool visible) {
  if (visible == this->visible()) return;
  if (visible) {
    placeOnScreen();
    Control::setVisible(true);
    screen().formShown(this);
    // A focus from an earlier showing is kept while that control can still take it; otherwise the
    // first tab stop gets it, before onShow runs.
    if (!activeControl_ || !activeControl_->canFocus()) {
      activeControl_ = nullptr;
      selectNext(true);
    }
    if (onShow) onShow(*this);
  } else {
    Control::setVisible(false);
    screen().formHidden(this);
    if (onHide) onHide(*this);
  }
}

CloseAction Form::askClose() {
  bool canClose = true;
  if (onCloseQuery) onCloseQuery(*this, canClose);
  if (!canClose) return CloseAction::None;
  CloseAction action = freeOnClose_ ? CloseAction::Free : CloseAction::Hide;
  if (onClose) onClose(*this, action);
  return action;
}

ModalResult Form::showModal() {
  if (visible() || modal_) throw FormStateError("cannot make a visible window modal");
  modal_ = true;
  modalResult_ = mrNone;
  CloseAction action = CloseAction::Hide;
  {
    // Stands before setVisible so that an exception from onShow also ends the modal state.
    ModalScope scope{*this, modal_};
    setVisible(true);
    while (true) {
      application().processMessages();
      if (modalResult_ != mrNone) {
        action = askClose();
        if (action != CloseAction::None) break;
        // The close was refused, so the result is dropped; otherwise the next pass would ask again
        // without the user having acted.
        modalResult_ = mrNone;
        continue;
      }
      if (!application().user().act(*this))
        throw UserGaveUp("no answer for the window \"" + caption() + "\"");
    }
  }
  // Released only after the scope has hidden the form; the delete is posted, so modalResult_ can
  // still be read below.
  if (action == CloseAction::Free) release();
  if (action == CloseAction::Minimize) windowState_ = WindowState::Minimized;
  return modalResult_;
}

void Form::close() {
  if (modal_) {
    // showModal's loop picks the result up and calls askClose itself, so it is not called here as
    // well. A result already set is kept.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return;
  }
  switch (askClose()) {
    case CloseAction::Hide: setVisible(false); break;
    case CloseAction::Free: setVisible(false); release(); break;
    case CloseAction::Minimize: windowState_ = WindowState::Minimized; break;
    case CloseAction::None: break;
  }
}

bool Form::closeFromSystemMenu() {
  if (!systemCloseEnabled_ || !(borderIcons_ & biSystemMenu)) return false;
  close();
  return true;
}

void Form::release() {
  if (released_) return;
  released_ = true;
  // The form may be deleted before the message runs, for instance with its owner; the expired
  // pointer then prevents a second delete.
  std::weak_ptr<void> alive = lifetime();
  application().post([this, alive] {
    if (!alive.expired()) delete this;
  });
}

void Form::setActiveControl(Control* control) {
  // nullptr passes the checks and leaves the form without an active control.
  if (control && (control->form() != this || !control->canFocus())) return;
  focusControl(control);
}

void Form::focusControl(Control* control) {
  if (activeControl_ == control) return;
  if (Control* leaving = activeControl_) {
    leaving->exit();  // may throw: the focus then stays where it is
    if (leaving->onExit) leaving->onExit(*leaving);
    if (activeControl_ != leaving) return;  // the handler moved the focus itself
  }
  // Set before enter() so that enter and onEnter find the new control active.
  activeControl_ = control;
  if (control) {
    control->enter();
    if (control->onEnter) control->onEnter(*control);
  }
  invalidate();
}

void Form::controlRemoved(Control* control) {
  if (activeControl_ == control) activeControl_ = nullptr;
  if (mouseCapture_ == control) mouseCapture_ = nullptr;
}

void Form::selectNext(bool forward) {
  std::vector<Control*> order;
  collectTabOrder(order);
  // A focused control that is no tab stop drops out here, so the search below misses it and starts
  // from an end of the order.
  std::erase_if(order, [](Control* c) { return !c->canFocus() || !c->tabStop(); });
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), activeControl_);
  if (it == order.end()) {
    focusControl(forward ? order.front() : order.back());
  } else if (forward) {
    focusControl((it + 1 == order.end()) ? order.front() : *(it + 1));
  } else {
    focusControl((it == order.begin()) ? order.back() : *(it - 1));
  }
}

namespace {

Control* findAccelerated(const WinControl& root, char wanted) {
  for (Control* child : root.controls()) {
    char mark = 0;
    if (auto* button = dynamic_cast<Button*>(child)) mark = button->accelerator();
    if (auto* box = dynamic_cast<CheckBox*>(child)) mark = box->accelerator();
    if (mark != 0 && mark == wanted && child->canFocus()) return child;
    if (auto* container = dynamic_cast<WinControl*>(child))
      if (Control* found = findAccelerated(*container, wanted)) return found;
  }
  return nullptr;
}

// Searches depth first; a button that cannot take the focus is passed over, so Enter falls to a
// later one that passes the same test.
Button* findButton(const WinControl& root, bool (Button::*test)() const) {
  for (Control* child : root.controls()) {
    if (auto* button = dynamic_cast<Button*>(child); button && (button->*test)() && button->canFocus())
      return button;
    if (auto* container = dynamic_cast<WinControl*>(child))
      if (Button* found = findButton(*container, test)) return found;
  }
  return nullptr;
}

}  // namespace

bool Form::clickAccelerator(char c) {
  Control* target = findAccelerated(*this, char(std::toupper(uint8_t(c))));
  if (!target) return false;
  target->setFocus();
  target->click();
  return true;
}

Button* Form::defaultButton() const { return findButton(*this, &Button::isDefault); }
Button* Form::cancelButton() const { return findButton(*this, &Button::isCancel); }

void Form::handleDialogKey(Control* target, KeyCode& key, ShiftState shift) {
  if (key == vkTab) {
    selectNext((shift & ssShift) == 0);
    key = 0;
  } else if (key == vkReturn) {
    // Enter on a focused button clicks that one rather than the default button. The key is used up
    // even when there is nothing to click.
    Button* button = dynamic_cast<Button*>(target);
    if (!button) button = defaultButton();
    if (button) button->click();
    key = 0;
  } else if (key == vkEscape) {
    if (Button* cancel = cancelButton()) cancel->click();
    key = 0;
  } else if (key == vkF4 && (shift & ssAlt)) {
    closeFromSystemMenu();
    key = 0;
  } else if ((shift & ssAlt) && key < 0x80 && std::isalnum(key)) {
    if (clickAccelerator(char(key))) key = 0;
  }
}

void Form::deliverKey(Control& target, KeyCode key, ShiftState shift, bool down) {
  // Off when the form itself is the target, or it would get the key twice.
  bool viaPreview = keyPreview_ && &target != this;
  if (down) {
    if (viaPreview) Control::keyDown(key, shift);
    if (key != 0) target.keyDown(key, shift);
    // Reached only when neither the preview nor the target has zeroed the key, so a control can
    // keep Tab or Enter for itself.
    if (key != 0) handleDialogKey(&target, key, shift);
  } else {
    if (viaPreview) Control::keyUp(key, shift);
    if (key != 0) target.keyUp(key, shift);
  }
}

void Form::sendKeyDown(KeyCode key, ShiftState shift) {
  deliverKey(activeControl_ ? *activeControl_ : *this, key, shift, true);
}

void Form::sendKeyUp(KeyCode key, ShiftState shift) {
  deliverKey(activeControl_ ? *activeControl_ : *this, key, shift, false);
}

void Form::sendChar(char c) {
  Control& target = activeControl_ ? *activeControl_ : *this;
  if (keyPreview_ && &target != this) Control::keyPress(c);
  if (c != 0) target.keyPress(c);
  // A character nobody took works as an accelerator without Alt; bytes from 0x80 up are not tried.
  if (c != 0 && uint8_t(c) < 0x80) clickAccelerator(c);
}

void Form::sendText(std::string_view gbk) {
  for (char c : gbk) sendChar(c);
}

void Form::paint(Canvas& canvas) {
  canvas.brush() = {color(), BrushStyle::Solid};
  canvas.fillRect(clientRect());
  if (onPaint) onPaint(*this, canvas);
}

void Form::paintTo(Canvas& canvas, Point at) {
  {
    CanvasStateGuard guard(canvas);
    canvas.setOrigin(at);
    canvas.intersectClipRect({0, 0, width(), height()});
    paintFrame(canvas);
  }
  Point client = clientOffset();
  CanvasStateGuard guard(canvas);
  canvas.setOrigin({at.x + client.x, at.y + client.y});
  canvas.intersectClipRect(clientRect());
  canvas.setFont(font());
  paint(canvas);
  for (Control* child : controls()) {
    if (!child->visible()) continue;
    // With a Sizeable frame the client offset is (4, 23), so a child at (10, 20) paints at (14,
    // 43) from the form's corner.
    child->paintTo(canvas, {at.x + client.x + child->left(), at.y + client.y + child->top()});
  }
}

}  // namespace zp
