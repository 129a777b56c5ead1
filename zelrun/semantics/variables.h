// The variable table and the array table of an interpreter.
//
// The variable table is a growable array of VarRec. Entries 0..count-1 are in
// use; entry `count` is the free entry the lexer may have named without using
// it. Lookups keep the first-match order of a linear scan while staying fast
// at the 2048-entry limit: an index by name holds, per name, the used entries
// in table order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sys/export.h"
#include "zelrun/parser/word_hash.h"
#include "zelrun/semantics/value.h"

namespace zel {

constexpr int32_t kVarTableInitial = 16;  // the first growth; doubling up to the step
constexpr int32_t kVarTableStep = 64;
constexpr int32_t kVarTableMax = 2048;     // a fixed limit of the language
constexpr size_t kNameMax = 60;            // stored name length
constexpr int32_t kArrayTableMax = 32;     // arrays per interpreter

struct ZEL_EXPORT VarRec {
  std::string name;
  int32_t kind = kKindNone;
  int32_t elementIndex = -1;  // -1 a plain variable, else 0-based position in its array
  double real = 0;
  std::string str;
  bool boolean = false;
  double dateTime = 0;
  bool isNull = true;
};

struct ZEL_EXPORT ArrayRec {
  std::string name;
  int32_t kind = 0;
  int32_t size = 0;
  int32_t firstEntry = 0;
};

// Results of ArrayDef.
enum ArrayDefResult : int32_t {
  kArrayOk = 0,
  kArrayBadSize = -1,
  kArrayDuplicate = -2,
  kArrayTableFull = -3,  // variable table too small for the elements
  kArrayTooMany = -4,    // the array table is full
};

class ZEL_EXPORT VariableTable {
 public:
  VariableTable();

  int32_t count() const { return count_; }
  int32_t capacity() const { return static_cast<int32_t>(entries_.size()); }
  VarRec& operator[](int32_t i) { return entries_[static_cast<size_t>(i)]; }
  const VarRec& operator[](int32_t i) const { return entries_[static_cast<size_t>(i)]; }

  // The first used plain variable with this exact name and a kind of 0 or
  // more; else the free entry, named, or -1 when the table is full.
  int32_t lookUpVar(std::string_view name);
  // The first used entry with this name, whatever its kind; -1 when none.
  int32_t findAny(std::string_view name) const;
  // Takes the free entry into use under a name; -1 when the table is full.
  int32_t addUsed(std::string_view name);
  // Called when entry i (the free entry) becomes used by an assignment.
  void markUsed(int32_t i);
  // Entry i turns into a plain variable (element index -1).
  void makePlain(int32_t i);

  // Changes whenever the answer of lookUpVar for some name may change (an
  // entry taken into use, an array declared, a kind turning negative or
  // non-negative), so callers may remember an answer while it stays.
  uint32_t generation() const { return generation_; }
  void invalidateLookups() { ++generation_; }

  // Arrays.
  int32_t arrayCount() const { return static_cast<int32_t>(arrays_.size()); }
  bool hasArrays() const { return !arrays_.empty(); }
  const ArrayRec& array(int32_t i) const { return arrays_[static_cast<size_t>(i)]; }
  int32_t findArray(std::string_view name) const;
  int32_t arrayDef(int32_t kind, std::string_view name, bool sizeIsNull, double size);

 private:
  // Entry indexes in table order. Most names have one entry, which is held
  // inline: a variable costs one allocation in the index, not three.
  class EntryList {
   public:
    bool empty() const { return first_ < 0; }
    void push_back(int32_t i) {
      if (first_ < 0) first_ = i;
      else rest_.push_back(i);
    }
    void insertSorted(int32_t i);
    // The first entry that pred accepts, or -1.
    template <class Pred>
    int32_t findFirst(Pred pred) const {
      if (first_ >= 0 && pred(first_)) return first_;
      for (int32_t i : rest_) {
        if (pred(i)) return i;
      }
      return -1;
    }

   private:
    int32_t first_ = -1;
    std::vector<int32_t> rest_;
  };
  struct NameEntries {
    int32_t firstUsed = -1;  // the first used entry, whatever its kind
    EntryList plain;         // used entries with element index -1
  };
  using NameIndex = std::unordered_map<std::string, NameEntries, WordHash, std::equal_to<>>;

  bool ensureEntry(int32_t index);       // grows in steps of 64 up to the limit
  void growTo(int32_t newCapacity);
  void indexEntry(int32_t i);            // records a newly used entry by name
  static std::string storedName(std::string_view name);

  std::vector<VarRec> entries_;
  int32_t count_ = 0;
  uint32_t generation_ = 0;
  NameIndex byName_;       // the used entries of each name
  std::vector<ArrayRec> arrays_;
  std::unordered_map<std::string, int32_t, WordHash, std::equal_to<>> arrayByName_;
};

}  // namespace zel
