/*
 * Plays the user of a form from code: it finds controls by position, caption or order, acts on
 * them and gives the form as text or a picture. Fields, buttons and check boxes are looked up in
 * tab order, whereas controls(), labels() and the text lines go by place on the form. Keys and
 * mouse actions enter through the form's own send methods, so they take the same route as real
 * input, while buttons and check boxes are focused and clicked directly. A button, field or check
 * box that is not found throws UserActionError.
 */
#include "platform/gui/form_driver.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

#include "platform/gui/accelerator.h"
#include "platform/gui/button.h"
#include "platform/gui/check_list_box.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/gauge.h"
#include "platform/gui/image.h"
#include "platform/gui/label.h"
#include "platform/gui/list_box.h"
#include "platform/gui/screen.h"
#include "platform/gui/snapshot.h"
#include "platform/gui/users.h"

namespace zp {
namespace {

// One click for each of the three check states, which bounds the loop in setCheck.
constexpr int checkClicksToCycle = 3;

void collect(const WinControl& root, std::vector<Control*>& out) {
  for (Control* child : root.controls()) {
    // Skips the whole subtree: what lies in a hidden container is left out too.
    if (!child->visible()) continue;
    out.push_back(child);
    if (auto* container = dynamic_cast<WinControl*>(child)) collect(*container, out);
  }
}

template <class T>
std::vector<T*> inTabOrder(const Form& form) {
  // Unlike selectNext, this keeps controls that are no tab stops, provided they can take the
  // focus.
  std::vector<Control*> order;
  form.collectTabOrder(order);
  std::vector<T*> found;
  for (Control* c : order)
    if (auto* t = dynamic_cast<T*>(c); t && t->canFocus()) found.push_back(t);
  return found;
}

std::string trimmed(std::string_view s) {
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  // Only spaces are cut: " OK " gives b = 1, e = 2 and so two characters; nothing but spaces gives
  // an empty string.
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

bool sameText(std::string_view a, std::string_view b) {
  // The sizes have to agree first, or a text would match a longer one that begins with it.
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool allDigits(std::string_view s) {
  // An empty text is no number, so button() never hands one to std::stoi.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string lineOf(Control* c) {
  if (auto* label = dynamic_cast<Label*>(c)) return label->caption();
  if (auto* edit = dynamic_cast<Edit*>(c)) return "  [" + edit->displayText() + "]";
  if (auto* box = dynamic_cast<CheckBox*>(c)) {
    static constexpr const char* marks[] = {"[ ] ", "[x] ", "[-] "};  // ORDER CHECKSTATE
    return "  " + std::string(marks[size_t(box->state())]) + withoutAccelerator(box->caption());
  }
  if (auto* gauge = dynamic_cast<Gauge*>(c)) return "  " + std::to_string(gauge->percentDone()) + "%";
  if (auto* combo = dynamic_cast<ComboBox*>(c))
    return "  [" + combo->text() + (combo->style() == ComboBoxStyle::Simple ? "]" : " v]");
  if (auto* list = dynamic_cast<ListBox*>(c)) {
    static constexpr const char* marks[] = {"[ ] ", "[x] ", "[-] "};  // ORDER CHECKSTATE
    auto* checks = dynamic_cast<CheckListBox*>(c);
    std::string lines;
    for (int i = 0; i < list->count(); ++i)
      lines += (i ? "\n" : "") + std::string(i == list->itemIndex() ? "  > " : "    ") +
               (checks ? marks[size_t(checks->state(i))] : "") + list->items()[i];
    return lines;
  }
  // Other kinds, plain buttons among them, give no line; describe lists the buttons on their own.
  return {};
}

}  // namespace

std::string plainCaption(std::string_view caption) {
  std::string shown = withoutAccelerator(caption);
  // A caption such as "Open (&O)..." loses everything from the bracket on, giving "Open"; the last
  // "(&" counts, and one without a closing bracket is not cut.
  size_t open = caption.rfind("(&");
  if (open != std::string_view::npos && caption.find(')', open) != std::string_view::npos)
    shown = withoutAccelerator(caption.substr(0, open));
  return trimmed(shown);
}

std::vector<Control*> FormDriver::controls() const {
  std::vector<Control*> all;
  collect(form_, all);
  std::stable_sort(all.begin(), all.end(), [](Control* a, Control* b) {
    Point pa = a->positionOnForm(), pb = b->positionOnForm();
    // Rows go by exact y, so a control one pixel lower comes after the whole row; the stable sort
    // leaves controls at the same point in tree order.
    return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
  });
  return all;
}

std::vector<Button*> FormDriver::buttons() const { return inTabOrder<Button>(form_); }
std::vector<Edit*> FormDriver::edits() const { return inTabOrder<Edit>(form_); }
std::vector<CheckBox*> FormDriver::checkBoxes() const { return inTabOrder<CheckBox>(form_); }

std::vector<Label*> FormDriver::labels() const {
  std::vector<Label*> found;
  for (Control* c : controls())
    if (auto* label = dynamic_cast<Label*>(c)) found.push_back(label);
  return found;
}

Button& FormDriver::button(int position) const {
  std::vector<Button*> all = buttons();
  // Counted from 1, as describe numbers the buttons.
  if (position < 1 || position > int(all.size()))
    throw UserActionError("the window \"" + form_.caption() + "\" has no button " + std::to_string(position));
  return *all[size_t(position - 1)];
}

Button& FormDriver::button(std::string_view which) const {
  std::string wanted = trimmed(which);
  // Digits mean a position, even when a button has that number as its caption.
  if (allDigits(wanted)) return button(std::stoi(wanted));
  for (Button* b : buttons()) {
    const std::string& c = b->caption();
    if (sameText(wanted, c) || sameText(wanted, withoutAccelerator(c)) || sameText(wanted, plainCaption(c)))
      return *b;
  }
  // Tried after every caption has failed, so a button captioned with the letter goes before one
  // that has it as accelerator.
  if (wanted.size() == 1)
    for (Button* b : buttons())
      if (b->accelerator() != 0 && b->accelerator() == std::toupper(uint8_t(wanted[0]))) return *b;
  throw UserActionError("the window \"" + form_.caption() + "\" has no button \"" + wanted + "\"");
}

void FormDriver::press(std::string_view which) {
  Button& b = button(which);
  b.setFocus();
  b.click();
}

void FormDriver::press(int position) {
  Button& b = button(position);
  b.setFocus();
  b.click();
}

void FormDriver::pressDefault() { form_.sendKey(vkReturn); }
void FormDriver::pressKey(KeyCode key, ShiftState shift) { form_.sendKey(key, shift); }
void FormDriver::type(std::string_view gbk) { form_.sendText(gbk); }

void FormDriver::fill(int index, std::string_view gbk) {
  std::vector<Edit*> all = edits();
  if (index < 0 || index >= int(all.size()))
    throw UserActionError("the window \"" + form_.caption() + "\" has no field " + std::to_string(index + 1));
  all[size_t(index)]->setFocus();
  all[size_t(index)]->selectAll();
  if (gbk.empty()) {
    // An empty text would send no character and leave the old content, so a backspace goes to the
    // selected text instead.
    form_.sendChar(char(vkBack));
  } else {
    form_.sendText(gbk);
  }
}

void FormDriver::setCheck(int index, CheckState state) {
  std::vector<CheckBox*> all = checkBoxes();
  if (index < 0 || index >= int(all.size()))
    throw UserActionError("the window \"" + form_.caption() + "\" has no check box " + std::to_string(index + 1));
  CheckBox& box = *all[size_t(index)];
  box.setFocus();
  // No click when the state already fits; a box that does not reach it fails in the check below.
  for (int i = 0; i < checkClicksToCycle && box.state() != state; ++i) box.click();
  if (box.state() != state) throw UserActionError("the check box \"" + box.caption() + "\" cannot show that state");
}

bool FormDriver::closeWindow() { return form_.closeFromSystemMenu(); }

namespace {

Point onForm(Control& control, Point at) {
  Point o = control.positionOnForm();
  return {o.x + at.x, o.y + at.y};
}

}  // namespace

void FormDriver::click(Control& control) { click(control, {control.width() / 2, control.height() / 2}); }

void FormDriver::click(Control& control, Point at) { form_.sendClick(onForm(control, at)); }

void FormDriver::doubleClick(Control& control, Point at) { form_.sendDoubleClick(onForm(control, at)); }

void FormDriver::drag(Control& control, Point from, Point to) {
  constexpr int step = 2;
  Point a = onForm(control, from), b = onForm(control, to);
  form_.sendMouseDown(MouseButton::Left, a);
  // About one move for every two pixels of the longer side, and at least one: from (0, 0) to (10,
  // 4) makes 10 / 2 + 1 = 6 moves, the first to (1, 0), the sixth exactly to (10, 4).
  int steps = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1}) / step + 1;
  for (int i = 1; i <= steps; ++i)
    form_.sendMouseMove({a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps});
  form_.sendMouseUp(MouseButton::Left, b);
}

Form* FormDriver::openPopup() {
  for (Form* f : screen().forms())
    if (f->isPopup() && f->visible()) return f;
  return nullptr;
}

std::string FormDriver::describe() const {
  std::string text = "== " + form_.caption() + " ==\n";
  for (Control* c : controls()) {
    std::string line = lineOf(c);
    if (!line.empty()) text += line + "\n";
  }
  std::vector<Button*> all = buttons();
  for (size_t i = 0; i < all.size(); ++i) {
    // Gives for instance "[1] OK *  [2] Cancel", the star marking the focus; the number works with
    // press().
    text += (i ? "  " : "") + std::string("[") + std::to_string(i + 1) + "] " + withoutAccelerator(all[i]->caption());
    if (all[i]->focused()) text += " *";
  }
  if (!all.empty()) text += "\n";
  return text;
}

Bitmap FormDriver::picture() const { return snapshot(form_); }

}  // namespace zp
