/*
 * Keeps an ordered list of entries, each a text with an object value and a mark, and tells its
 * owner about edits through onChange. Edits report to changed(), which calls the owner at once or,
 * during an update, only notes that something happened; the outermost endUpdate then sends a
 * single Updated. Sorting and text searches ignore letter case. An owner can feed the
 * notifications to selectionAfter to keep its selected index in step.
 */
#include "platform/gui/item_list.h"

#include <algorithm>
#include <stdexcept>
#include <strings.h>

namespace zp {
namespace {

// Compares the common length first and then puts the shorter text first, so "ab" comes before
// "ABC". The texts are not null-terminated, hence the explicit length.
int compareItemTexts(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  int c = n ? strncasecmp(a.data(), b.data(), n) : 0;
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && sameItemText(text.substr(0, prefix.size()), prefix);
}

}  // namespace

// Returns the selected index after a change, with -1 for no selection. With 3 selected, an
// insertion at 3 gives 4, a removal at 1 gives 2 and a removal at 3 gives -1. `count` matters only
// for Updated, where an index past the new end is dropped.
int selectionAfter(ItemChange change, int index, int selected, int count) {
  switch (change) {
    case ItemChange::Inserted: return selected >= index ? selected + 1 : selected;
    case ItemChange::Removed: return selected == index ? -1 : selected > index ? selected - 1 : selected;
    case ItemChange::Cleared: return -1;
    case ItemChange::Updated: return selected < count ? selected : -1;
    case ItemChange::Changed: break;
  }
  return selected;
}

bool sameItemText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || strncasecmp(a.data(), b.data(), a.size()) == 0);
}

const ItemList::Entry& ItemList::at(int index) const {
  if (index < 0 || index >= count())
    throw std::out_of_range("list index " + std::to_string(index) + " out of bounds (" +
                            std::to_string(count()) + " entries)");
  return entries_[size_t(index)];
}

// Reuses the range check of at(); casting const away is sound because this method runs on a
// non-const list.
ItemList::Entry& ItemList::mutableAt(int index) { return const_cast<Entry&>(at(index)); }

void ItemList::changed(ItemChange change, int index) {
  if (updating_ > 0) {
    changedWhileUpdating_ = true;
  } else if (onChange) {
    onChange(change, index);
  }
}

// Updates nest, and only the call that brings the counter to zero reports. A call without a
// matching begin is ignored, so the counter cannot go negative.
void ItemList::endUpdate() {
  if (updating_ == 0 || --updating_ > 0) return;
  if (changedWhileUpdating_) {
    // Reset before the owner is called, so edits made inside the handler start from a clean flag.
    changedWhileUpdating_ = false;
    if (onChange) onChange(ItemChange::Updated, -1);
  }
}

void ItemList::setText(int index, std::string text) {
  mutableAt(index).text = std::move(text);
  changed(ItemChange::Changed, index);
}

void ItemList::setMark(int index, uint8_t mark) {
  mutableAt(index).mark = mark;
  changed(ItemChange::Changed, index);
}

int ItemList::add(std::string text, intptr_t object) {
  int index = count();
  if (sorted_) {
    // upper_bound places a new text after those that compare equal, so duplicates keep the order
    // in which they were added.
    auto place = std::upper_bound(entries_.begin(), entries_.end(), text, [](const std::string& t, const Entry& e) {
      return compareItemTexts(t, e.text) < 0;
    });
    index = int(place - entries_.begin());
  }
  entries_.insert(entries_.begin() + index, Entry{std::move(text), object, 0});
  changed(ItemChange::Inserted, index);
  return index;
}

void ItemList::insert(int index, std::string text, intptr_t object) {
  // An index equal to count() is allowed and appends.
  if (index < 0 || index > count())
    throw std::out_of_range("list index " + std::to_string(index) + " out of bounds for an insertion");
  entries_.insert(entries_.begin() + index, Entry{std::move(text), object, 0});
  changed(ItemChange::Inserted, index);
}

void ItemList::erase(int index) {
  // Called only for its range check, which throws before anything is erased.
  at(index);
  entries_.erase(entries_.begin() + index);
  changed(ItemChange::Removed, index);
}

void ItemList::clear() {
  entries_.clear();
  // Told at once, even while updating: the owner drops its selection and text now.
  if (onChange) onChange(ItemChange::Cleared, -1);
}

// The owner hears Cleared immediately and then one Updated for all the added lines, rather than an
// Inserted for each. In a sorted list the lines land in sorted order, not in that of `lines`.
void ItemList::assign(const StringList& lines) {
  beginUpdate();
  clear();
  for (const std::string& line : lines) add(line);
  endUpdate();
}

StringList ItemList::lines() const {
  StringList out;
  for (const Entry& e : entries_) out.add(e.text);
  return out;
}

// Switching sorting off leaves the entries where they are; switching it on reorders them at once,
// with equal texts keeping their relative order.
void ItemList::setSorted(bool on) {
  if (on == sorted_) return;
  sorted_ = on;
  if (!on) return;
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return compareItemTexts(a.text, b.text) < 0; });
  changed(ItemChange::Updated, -1);
}

int ItemList::indexOf(std::string_view text) const {
  for (int i = 0; i < count(); ++i)
    if (sameItemText(entries_[size_t(i)].text, text)) return i;
  return -1;
}

// Searches from `start` to the end and wraps round: with 5 entries and start 3 it tries 3, 4, 0,
// 1, 2. An empty prefix matches the entry at `start`.
int ItemList::indexOfPrefix(std::string_view prefix, int start) const {
  int n = count();
  // Must precede the clamp, whose upper bound would be -1 for an empty list.
  if (n == 0) return -1;
  start = std::clamp(start, 0, n - 1);
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    if (startsWith(entries_[size_t(i)].text, prefix)) return i;
  }
  return -1;
}

int ItemList::indexOfObject(intptr_t object) const {
  for (int i = 0; i < count(); ++i)
    if (entries_[size_t(i)].object == object) return i;
  return -1;
}

}  // namespace zp
