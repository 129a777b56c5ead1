// Jmsglist: the ZEL run-information window, one non-modal window in which
// the host's messages pile up as lines of a list, the newest selected and in
// view. AddMsg creates the window on first use and shows it again whenever a
// line comes; Esc hides it and keeps its lines. A TAB in a line starts its
// second column; later parts of the line are written at that same column.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/form.h"
#include "platform/gui/list_box.h"
#include "platform/sys/export.h"

namespace zel {

class ZEL_EXPORT TMsgLiatWnd : public zp::Form {
 public:
  // The list keeps at most this many lines after adding one.
  static constexpr int kMaxLines = 501;

  explicit TMsgLiatWnd(zp::Form* owner);

  zp::ListBox* ListBox1;

  // Appends a line (dropping the oldest beyond kMaxLines) and selects it.
  void AddM(std::string_view text);

  void FormCreate();
  void FormKeyDown(zp::KeyCode& key, zp::ShiftState shift);
  void ListBox1MeasureItem(int index, int& height);
  void ListBox1DrawItem(zp::Canvas& canvas, int index, zp::Rect rect);

  // Where the later parts of a line start: the width of eleven "A".
  int secondColumn() const;
};

// The window, or nullptr before the first AddMsg (or after its owner took it away).
ZEL_EXPORT TMsgLiatWnd* MsgLiatWnd();

// Adds a line to the window, creating it (owned by the main form) on first
// use, shows it and gives it the focus.
ZEL_EXPORT void AddMsg(std::string_view text);

}  // namespace zel
