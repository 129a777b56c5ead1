// ItemList: the entries of a list or combo box — a text, an associated
// value (the desktop's item data or object: an integer or a pointer the
// host keeps there) and a mark the owning control keeps per entry (a check
// list's check state). A sorted list inserts every added entry at its
// place in alphabetical order (letter case ignored, as the desktop sorts).
// The owner hears of every change; between beginUpdate and endUpdate it
// hears of them once, at the end (a clear it hears of at once).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"
#include "platform/sys/string_list.h"

namespace zp {

enum class ItemChange : uint8_t { Inserted, Removed, Cleared, Changed, Updated };

class ZEL_EXPORT ItemList {
 public:
  int count() const { return int(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  const std::string& operator[](int index) const { return at(index).text; }
  void setText(int index, std::string text);
  intptr_t object(int index) const { return at(index).object; }
  void setObject(int index, intptr_t object) { mutableAt(index).object = object; }
  uint8_t mark(int index) const { return at(index).mark; }
  void setMark(int index, uint8_t mark);

  // Where the entry went (its sorted place in a sorted list).
  int add(std::string text, intptr_t object = 0);
  void insert(int index, std::string text, intptr_t object = 0);
  void erase(int index);
  void clear();
  // Replaces the entries by the lines (values 0).
  void assign(const StringList& lines);
  StringList lines() const;

  bool sorted() const { return sorted_; }
  // Turning sorting on sorts the entries there are.
  void setSorted(bool on);

  // The first entry whose text equals `text` (letter case ignored), or -1.
  int indexOf(std::string_view text) const;
  // The first entry from `start` on (wrapping round) whose text starts with `prefix`, or -1.
  int indexOfPrefix(std::string_view prefix, int start = 0) const;
  // The first entry whose value is `object`, or -1.
  int indexOfObject(intptr_t object) const;

  void beginUpdate() { ++updating_; }
  void endUpdate();
  bool updating() const { return updating_ > 0; }

  // What changed and where (-1 for Cleared and Updated).
  std::function<void(ItemChange change, int index)> onChange;

 private:
  struct ZEL_EXPORT Entry {
    std::string text;
    intptr_t object = 0;
    uint8_t mark = 0;
  };
  const Entry& at(int index) const;
  Entry& mutableAt(int index);
  void changed(ItemChange change, int index);

  std::vector<Entry> entries_;
  bool sorted_ = false;
  int updating_ = 0;
  bool changedWhileUpdating_ = false;
};

// Where a selected entry is after a change of the list (-1: gone); `count`
// is the number of entries after the change.
ZEL_EXPORT int selectionAfter(ItemChange change, int index, int selected, int count);

// Letter case ignored for ASCII letters; GBK bytes compare as they are.
ZEL_EXPORT bool sameItemText(std::string_view a, std::string_view b);

}  // namespace zp
