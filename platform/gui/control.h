// Control and WinControl: the base of every form and control. A control is a
// plain C++ object with geometry (relative to its parent's client area),
// properties and events; it paints itself on a Canvas when asked.
//
// Ownership: a control is owned by its parent, which deletes the children
// still attached when it is deleted; a child deleted first (a member or a
// local declared after the parent) detaches itself. Controls belong to the
// GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/gui/color.h"
#include "platform/gui/font.h"
#include "platform/gui/geometry.h"
#include "platform/gui/keys.h"
#include "platform/sys/export.h"

namespace zp {

class Control;
class WinControl;
class Form;

using NotifyEvent = std::function<void(Control& sender)>;
using KeyEvent = std::function<void(Control& sender, KeyCode& key, ShiftState shift)>;
using KeyPressEvent = std::function<void(Control& sender, char& key)>;
using MouseEvent =
    std::function<void(Control& sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Control& sender, ShiftState shift, int x, int y)>;

// Dragging one control's content onto another (drag.cpp runs the drag).
// Automatic: pressing the left button on the control and moving the mouse a
// few pixels starts a drag; manual: the control calls beginDrag itself.
enum class DragMode : uint8_t { Manual, Automatic };
enum class DragState : uint8_t { Enter, Leave, Move };
using DragOverEvent = std::function<void(Control& sender, Control& source, int x, int y,
                                         DragState state, bool& accept)>;
using DragDropEvent = std::function<void(Control& sender, Control& source, int x, int y)>;
// target: the control that took the drop, or nullptr when the drag was cancelled or refused.
using EndDragEvent = std::function<void(Control& sender, Control* target, int x, int y)>;

enum class Align : uint8_t { None, Top, Bottom, Left, Right, Client };

class ZEL_EXPORT Control {
 public:
  explicit Control(WinControl* parent);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The desktop toolkit's class name ("TLabel"): what users and descriptions call it.
  virtual const char* className() const = 0;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int64_t tag() const { return tag_; }
  void setTag(int64_t tag) { tag_ = tag; }

  // --- tree --------------------------------------------------------------------
  WinControl* parent() const { return parent_; }
  void setParent(WinControl* parent);
  // The form this control is on (a form answers itself), or nullptr.
  Form* form();
  const Form* form() const;
  // A token that lives as long as the control: posted work checks it first.
  std::weak_ptr<void> lifetime() const { return lifetime_; }

  // --- geometry ----------------------------------------------------------------
  int left() const { return bounds_.left; }
  int top() const { return bounds_.top; }
  int width() const { return bounds_.width(); }
  int height() const { return bounds_.height(); }
  Rect boundsRect() const { return bounds_; }
  void setBounds(int left, int top, int width, int height);
  void setLeft(int left) { setBounds(left, top(), width(), height()); }
  void setTop(int top) { setBounds(left(), top, width(), height()); }
  void setWidth(int width) { setBounds(left(), top(), width, height()); }
  void setHeight(int height) { setBounds(left(), top(), width(), height); }
  // The client area in the control's own coordinates.
  virtual Rect clientRect() const { return {0, 0, width(), height()}; }
  int clientWidth() const { return clientRect().width(); }
  int clientHeight() const { return clientRect().height(); }
  // Where the control's top-left corner lies on its form (frame included).
  Point positionOnForm() const;
  Align align() const { return align_; }
  void setAlign(Align align);

  // --- appearance ----------------------------------------------------------------
  bool visible() const { return visible_; }
  virtual void setVisible(bool visible);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  // Visible, and every parent up to the form visible too.
  bool showing() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  Color color() const { return color_; }
  void setColor(Color color);
  // Follows the parent's font until setFont gives the control its own.
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  bool parentFont() const { return parentFont_; }
  void setParentFont(bool follow);
  // The caption of labels, buttons and forms; the text of edits.
  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::string& caption() const { return text_; }
  void setCaption(std::string caption) { setText(std::move(caption)); }

  // --- events ----------------------------------------------------------------------
  NotifyEvent onClick;
  NotifyEvent onDblClick;
  NotifyEvent onEnter;
  NotifyEvent onExit;
  MouseEvent onMouseDown;
  MouseEvent onMouseUp;
  MouseMoveEvent onMouseMove;
  DragOverEvent onDragOver;
  DragDropEvent onDragDrop;
  NotifyEvent onStartDrag;
  EndDragEvent onEndDrag;
  KeyEvent onKeyDown;
  KeyEvent onKeyUp;
  KeyPressEvent onKeyPress;

  // --- behaviour --------------------------------------------------------------------
  // Controls that take the keyboard focus (edits, buttons, boxes, lists).
  virtual bool focusable() const { return false; }
  // Focusable, visible and enabled (up to, not including, the form itself,
  // so a hidden form can name its first focused control).
  bool canFocus() const { return focusable() && visibleBelowForm() && enabledUpToForm(); }
  bool focused() const;
  void setFocus();
  bool tabStop() const { return tabStop_; }
  void setTabStop(bool on) { tabStop_ = on; }

  // The focus arrives at this control (onEnter follows).
  virtual void enter() {}
  // The focus is about to leave this control (onExit follows); an exception
  // keeps the focus here and goes on to whoever moved it.
  virtual void exit() {}
  virtual void click();
  virtual void dblClick();
  // Keyboard input as the focused control; handlers may change or clear the key.
  virtual void keyDown(KeyCode& key, ShiftState shift);
  virtual void keyUp(KeyCode& key, ShiftState shift);
  virtual void keyPress(char& key);
  virtual void mouseDown(MouseButton button, ShiftState shift, int x, int y);
  virtual void mouseUp(MouseButton button, ShiftState shift, int x, int y);
  // The pointer moved over the control, or anywhere while a button pressed on it is held.
  virtual void mouseMove(ShiftState shift, int x, int y);

  // --- drag and drop ----------------------------------------------------------------
  DragMode dragMode() const { return dragMode_; }
  void setDragMode(DragMode mode) { dragMode_ = mode; }
  // Starts dragging this control at once, or once the held mouse has moved
  // `threshold` pixels (-1: the desktop's threshold).
  void beginDrag(bool immediate, int threshold = -1);
  bool dragging() const;
  // Ends this control's drag: dropped where the pointer is when `drop`, else cancelled.
  void endDrag(bool drop);
  // Something is dragged over this control: accept says whether it may be
  // dropped here. The default refuses unless onDragOver is set, which then
  // decides (starting from yes).
  virtual void dragOver(Control& source, int x, int y, DragState state, bool& accept);
  virtual void dragDrop(Control& source, int x, int y);
  // A key sent later, through the application's message queue, to this control.
  void postKey(KeyCode key, ShiftState shift, bool down);

  // --- painting ----------------------------------------------------------------------
  // Paints the control's own face in its coordinates (the canvas origin is its
  // top-left corner, the clip its bounds, the font its font).
  virtual void paint(Canvas& canvas);
  // Paints the control and its children with its top-left corner at `at`.
  virtual void paintTo(Canvas& canvas, Point at);
  // Marks the control for repainting (its form's screen image goes stale).
  void invalidate();
  int invalidations() const { return invalidations_; }
  // Grows with every invalidation of any control: a real screen repaints when it moved.
  static uint64_t paintGeneration() { return paintGeneration_; }

  // Measures text in the control's font.
  Size textExtent(std::string_view text) const;
  FontMetrics fontMetrics() const;

 protected:
  virtual void boundsChanged() {}
  virtual void textChanged() {}
  virtual void fontChanged() {}
  bool enabledUpToForm() const;
  bool visibleBelowForm() const;
  // Called by the parent when its font changes.
  void parentFontChanged(const Font& font);
  friend class WinControl;

 private:
  std::string name_;
  int64_t tag_ = 0;
  WinControl* parent_ = nullptr;
  Rect bounds_;
  Align align_ = Align::None;
  bool visible_ = true;
  bool enabled_ = true;
  bool tabStop_ = false;
  Color color_ = clBtnFace;
  Font font_;
  bool parentFont_ = true;
  std::string text_;
  DragMode dragMode_ = DragMode::Manual;
  int invalidations_ = 0;
  static inline uint64_t paintGeneration_ = 0;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

// A control that holds others: forms and panels.
class ZEL_EXPORT WinControl : public Control {
 public:
  explicit WinControl(WinControl* parent);
  ~WinControl() override;

  const std::vector<Control*>& controls() const { return children_; }
  int controlCount() const { return int(children_.size()); }
  // The position of a child among its siblings in tab order, and moving it there.
  int tabOrderOf(const Control* child) const;
  void setTabOrder(Control* child, int position);
  const std::vector<Control*>& tabOrder() const { return tabOrder_; }
  // Every focusable control below this one in tab order, depth first.
  void collectTabOrder(std::vector<Control*>& out) const;

  void paintTo(Canvas& canvas, Point at) override;
  // Lays out the children that are aligned to an edge or to the client area.
  void realign();

 protected:
  void boundsChanged() override { realign(); }
  void fontChanged() override;
  // Where the client area starts inside the control (forms have a frame).
  virtual Point clientOffset() const { return {0, 0}; }
  friend class Control;

 private:
  void adopt(Control* child);
  void release(Control* child);

  std::vector<Control*> children_;  // paint order
  std::vector<Control*> tabOrder_;
};

}  // namespace zp
