/*
 * Stores variables and array elements in one growing run of entries and finds them through an
 * index by name. A lookup that fails names the free entry at count_ without using it; markUsed
 * later indexes and counts that entry, while addUsed and arrayDef name and count theirs at once.
 * An entry needs its name and element index before indexEntry runs. Growth may move the records,
 * so a reference to an entry must not be kept across a call that can grow the table.
 */
#include "zelrun/semantics/variables.h"

#include <algorithm>
#include <cmath>

namespace zel {

// Nothing is allocated until a script or the host names a variable: a host
// may make an interpreter for each formula.
VariableTable::VariableTable() = default;

std::string VariableTable::storedName(std::string_view name) {
  return std::string(name.substr(0, kNameMax));
}

// 16, 32, 64 entries, then steps of 64: a formula names a few variables.
static int32_t nextCapacity(int32_t capacity) {
  // The maximum serves the empty table, where doubling would stay at 0.
  return capacity < kVarTableStep ? std::max(kVarTableInitial, 2 * capacity) : capacity + kVarTableStep;
}

void VariableTable::growTo(int32_t newCapacity) {
  newCapacity = std::min(newCapacity, kVarTableMax);
  if (newCapacity > capacity()) entries_.resize(static_cast<size_t>(newCapacity));
}

bool VariableTable::ensureEntry(int32_t index) {
  if (index >= kVarTableMax) return false;
  // One step suffices because callers pass count_, which is at most the capacity.
  if (index >= capacity()) growTo(nextCapacity(capacity()));
  return true;
}

void VariableTable::EntryList::insertSorted(int32_t i) {
  if (first_ < 0) {
    first_ = i;
  } else if (i < first_) {
    // The smallest index stays inline: adding 3 to 5 and 9 moves 5 to the front of rest_.
    rest_.insert(rest_.begin(), first_);
    first_ = i;
  } else {
    rest_.insert(std::lower_bound(rest_.begin(), rest_.end(), i), i);
  }
}

void VariableTable::indexEntry(int32_t i) {
  ++generation_;
  const VarRec& e = entries_[static_cast<size_t>(i)];
  NameEntries& n = byName_[e.name];
  if (n.firstUsed < 0) n.firstUsed = i;
  // Appending keeps table order, since a newly used entry lies above those indexed before.
  if (e.elementIndex == -1) n.plain.push_back(i);
}

int32_t VariableTable::lookUpVar(std::string_view name) {
  if (auto it = byName_.find(name); it != byName_.end()) {
    const int32_t found = it->second.plain.findFirst([this](int32_t i) {
      const VarRec& e = entries_[static_cast<size_t>(i)];
      // The list can hold entries whose kind is negative, so the kind is tested at each lookup.
      return e.elementIndex == -1 && e.kind >= 0;
    });
    if (found >= 0) return found;
  }
  if (!ensureEntry(count_)) return -1;
  VarRec& free = entries_[static_cast<size_t>(count_)];
  // The name is provisional: until the entry is counted in, the next failed lookup overwrites it.
  free.name = storedName(name);
  free.elementIndex = -1;
  return count_;
}

int32_t VariableTable::findAny(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second.firstUsed;
}

int32_t VariableTable::addUsed(std::string_view name) {
  if (!ensureEntry(count_)) return -1;
  VarRec& e = entries_[static_cast<size_t>(count_)];
  e.name = storedName(name);
  e.elementIndex = -1;
  indexEntry(count_);
  return count_++;
}

void VariableTable::markUsed(int32_t) {
  // Whichever entry turned used, the table counts its free entry in.
  if (count_ >= kVarTableMax) return;
  ensureEntry(count_);
  indexEntry(count_);
  ++count_;
}

void VariableTable::makePlain(int32_t i) {
  VarRec& e = entries_[static_cast<size_t>(i)];
  // An entry already plain is in the list, and inserting it again would duplicate it.
  if (e.elementIndex == -1) return;
  e.elementIndex = -1;
  ++generation_;
  byName_[e.name].plain.insertSorted(i);
}

int32_t VariableTable::findArray(std::string_view name) const {
  auto it = arrayByName_.find(name);
  return it == arrayByName_.end() ? -1 : it->second;
}

int32_t VariableTable::arrayDef(int32_t kind, std::string_view name, bool sizeIsNull, double size) {
  double truncated = std::trunc(size);
  // The negated test also refuses NaN. A size of 2.9 counts as 2, and 0.9 is refused.
  if (sizeIsNull || !(truncated >= 1)) return kArrayBadSize;
  if (findArray(name) >= 0) return kArrayDuplicate;
  // Compared as a double, so a huge size is refused before the cast to int32_t.
  if (truncated > kVarTableMax - count_) return kArrayTableFull;
  const auto n = static_cast<int32_t>(truncated);
  if (arrayCount() >= kArrayTableMax) return kArrayTooMany;
  if (count_ + n > capacity()) {
    // With capacity 16, 10 used and 100 elements, 6 + 64 is below 100, so the table grows by 100
    // to 116, enough for 110.
    int32_t freeEntries = capacity() - count_;
    growTo(capacity() + (freeEntries + kVarTableStep < n ? n : kVarTableStep));
  }
  std::string stored = storedName(name);
  for (int32_t k = 0; k < n; ++k) {
    VarRec& e = entries_[static_cast<size_t>(count_ + k)];
    e.name = stored;
    e.kind = kind;
    e.elementIndex = k;
    indexEntry(count_ + k);
  }
  arrays_.push_back(ArrayRec{stored, kind, n, count_});
  arrayByName_.emplace(stored, arrayCount() - 1);
  // Raised last, because the loop and firstEntry need the old count.
  count_ += n;
  return kArrayOk;
}

}  // namespace zel
