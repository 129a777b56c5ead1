// AnyArray: a dynamic array of variants, as compact as the values allow.
//
// Each element takes 16 bytes: its type and its value, numbers in place,
// texts and byte arrays of up to 14 bytes in place too and longer ones in
// an arena the array owns. A Variant is three times that size, so a large
// SQL result held as variants would spend most of its memory, and much of
// its time, on the variants themselves.
//
// The interface is a vector's, with one difference: as no Variant is stored,
// an element is read as a value. a[i] gives a small handle of the element
// that converts to a Variant (`const Variant& v = a[i]` keeps a copy alive),
// answers Variant's own reads, and, on an array that is not const, takes a
// new value by assignment. asString() and asBytes() give copies: keep them in
// a string or a byte array, not in a view (bytesAt() gives a view). A handle
// refers to its array like an iterator does: it stays valid until the array
// is resized or destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/byte_arena.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"

namespace zp {

class ZEL_EXPORT AnyArray {
  class Cell;

 public:
  class ConstElement;
  class Element;
  template <typename Array, typename Handle>
  class Iterator;
  using value_type = Variant;
  using size_type = size_t;
  using const_iterator = Iterator<const AnyArray, ConstElement>;
  using iterator = Iterator<AnyArray, Element>;

  AnyArray();
  explicit AnyArray(size_t count, const Variant& value = Variant());
  AnyArray(std::initializer_list<Variant> values);
  AnyArray(const AnyArray& other);
  AnyArray& operator=(const AnyArray& other);
  // A moved-from array is empty.
  AnyArray(AnyArray&& other) noexcept;
  AnyArray& operator=(AnyArray&& other) noexcept;
  ~AnyArray();

  size_t size() const;
  bool empty() const { return size() == 0; }
  size_t capacity() const;
  // A large reservation is backed by huge pages where the system offers them
  // on request: faulting its memory in 4 KB at a time would cost about as
  // much as filling it.
  void reserve(size_t count);
  void shrink_to_fit();
  void clear();
  void resize(size_t count, const Variant& value = Variant());
  void assign(size_t count, const Variant& value);
  void push_back(const Variant& value);

  // Appending without making a Variant first, for readers of many values.
  void pushNull();
  void pushInt64(int64_t value);
  void pushReal(double value);
  void pushString(std::string_view text);
  void pushBytes(std::span<const uint8_t> bytes);

  ConstElement operator[](size_t index) const;
  Element operator[](size_t index);
  ConstElement front() const;
  Element front();
  ConstElement back() const;
  Element back();
  // The element as a variant; std::out_of_range beyond the end.
  Variant at(size_t index) const;
  // The element's type without reading its value.
  VarType typeAt(size_t index) const;
  // The bytes of a String, OleStr or ByteArray element without copying
  // them, valid until the element changes; std::logic_error for another type.
  std::string_view bytesAt(size_t index) const;
  void set(size_t index, const Variant& value);

  const_iterator begin() const;
  const_iterator end() const;
  iterator begin();
  iterator end();

  bool operator==(const AnyArray& other) const;

 private:
  Variant valueOf(const Cell& cell) const;
  Cell cellOf(const Variant& value);
  Cell textCell(VarType type, std::string_view bytes);
  Cell storedApart(VarType type, std::string_view bytes);
  void abandon(const Cell& cell);
  void compactIfWasteful();
  void rehome(std::vector<Cell>& cells);

  std::vector<Cell> cells_;
  ByteArena arena_;
  size_t abandonedBytes_ = 0;  // arena bytes no element uses any more
};

// An element in 16 bytes: the type in byte 0, then either
//   a number in bytes 8 to 15 (an int64, a double or a bool), or
//   a text or byte array in place: its size in byte 1, its bytes from byte 2, or
//   one kept in the arena: kApart in byte 1, its size in bytes 2 to 7, its
//   address in bytes 8 to 15.
// Defined here so that appending, the work of readers of many rows, is inline.
class AnyArray::Cell {
 public:
  static constexpr size_t kInPlaceBytes = 14;
  static constexpr uint64_t kLargestApart = (uint64_t{1} << 48) - 1;

  Cell() = default;  // Empty
  explicit Cell(VarType type) { raw_[kTypeAt] = static_cast<unsigned char>(type); }

  static Cell ofInteger(VarType type, int64_t value) { return withPayload(type, value); }
  static Cell ofReal(VarType type, double value) { return withPayload(type, value); }
  static Cell ofBoolean(bool value) { return withPayload(VarType::Boolean, value); }
  // bytes.size() <= kInPlaceBytes.
  static Cell inPlace(VarType type, std::string_view bytes) {
    Cell cell(type);
    cell.raw_[kSizeAt] = static_cast<unsigned char>(bytes.size());
    copyShort(cell.raw_ + kInPlaceAt, bytes.data(), bytes.size());
    return cell;
  }
  // The bytes kept at an address of the arena; bytes.size() <= kLargestApart.
  static Cell apart(VarType type, std::string_view stored) {
    Cell cell(type);
    cell.raw_[kSizeAt] = kApart;
    for (size_t i = 0; i < kApartSizeBytes; ++i) {
      cell.raw_[kApartSizeAt + i] = static_cast<unsigned char>(stored.size() >> (8 * i));
    }
    const char* address = stored.data();
    std::memcpy(cell.raw_ + kPayloadAt, &address, sizeof address);
    return cell;
  }

  VarType type() const { return static_cast<VarType>(raw_[kTypeAt]); }
  bool hasBytes() const {
    return type() == VarType::String || type() == VarType::OleStr || type() == VarType::ByteArray;
  }
  bool isApart() const { return hasBytes() && raw_[kSizeAt] == kApart; }

  int64_t integer() const { return payload<int64_t>(); }
  double real() const { return payload<double>(); }
  bool boolean() const { return payload<bool>(); }
  std::string_view bytes() const {
    if (!isApart()) return {reinterpret_cast<const char*>(raw_ + kInPlaceAt), raw_[kSizeAt]};
    size_t size = 0;
    for (size_t i = 0; i < kApartSizeBytes; ++i) size |= size_t{raw_[kApartSizeAt + i]} << (8 * i);
    return {payload<const char*>(), size};
  }

 private:
  static constexpr size_t kTypeAt = 0;
  static constexpr size_t kSizeAt = 1;
  static constexpr size_t kInPlaceAt = 2;
  static constexpr size_t kApartSizeAt = 2;
  static constexpr size_t kApartSizeBytes = 6;
  static constexpr size_t kPayloadAt = 8;
  static constexpr unsigned char kApart = 0xFF;

  // Copies size <= kInPlaceBytes bytes in at most two moves of a fixed size,
  // which stay inline: the first and the last eight (or four), overlapping.
  static void copyShort(unsigned char* to, const char* from, size_t size) {
    if (size >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + size - 4, from + size - 4, 4);
    } else {
      for (size_t i = 0; i < size; ++i) to[i] = static_cast<unsigned char>(from[i]);
    }
  }
  template <typename T>
  static Cell withPayload(VarType type, T value) {
    Cell cell(type);
    std::memcpy(cell.raw_ + kPayloadAt, &value, sizeof value);
    return cell;
  }
  template <typename T>
  T payload() const {
    T value;
    std::memcpy(&value, raw_ + kPayloadAt, sizeof value);
    return value;
  }

  alignas(8) unsigned char raw_[16] = {};
};

inline AnyArray::Cell AnyArray::textCell(VarType type, std::string_view bytes) {
  return bytes.size() <= Cell::kInPlaceBytes ? Cell::inPlace(type, bytes) : storedApart(type, bytes);
}
inline void AnyArray::pushNull() { cells_.emplace_back(VarType::Null); }
inline void AnyArray::pushInt64(int64_t value) { cells_.push_back(Cell::ofInteger(VarType::Int64, value)); }
inline void AnyArray::pushReal(double value) { cells_.push_back(Cell::ofReal(VarType::Double, value)); }
inline void AnyArray::pushString(std::string_view text) { cells_.push_back(textCell(VarType::String, text)); }
inline void AnyArray::pushBytes(std::span<const uint8_t> bytes) {
  cells_.push_back(textCell(VarType::ByteArray, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
}
inline size_t AnyArray::size() const { return cells_.size(); }

// One element of a const array, read by value (see above).
class ZEL_EXPORT AnyArray::ConstElement {
 public:
  Variant value() const { return array_->at(index_); }
  operator Variant() const { return value(); }

  VarType type() const { return array_->typeAt(index_); }
  bool isEmpty() const { return type() == VarType::Empty; }
  bool isNull() const { return type() == VarType::Null; }
  bool isEmptyOrNull() const { return isEmpty() || isNull(); }
  bool isScriptNumeric() const { return isScriptNumericType(type()); }
  bool isNumeric() const { return isNumericType(type()); }
  bool isText() const { return type() == VarType::String || type() == VarType::OleStr; }

  double asReal() const { return value().asReal(); }
  int64_t asInt64() const { return value().asInt64(); }
  bool asBool() const { return value().asBool(); }
  double asDate() const { return value().asDate(); }
  std::string asString() const;
  ByteArray asBytes() const;

  friend bool operator==(const ConstElement& element, const Variant& value) { return element.value() == value; }
  friend bool operator==(const ConstElement& a, const ConstElement& b) { return a.value() == b.value(); }

 protected:
  friend class AnyArray;
  ConstElement(const AnyArray& array, size_t index) : array_(&array), index_(index) {}

  const AnyArray* array_;
  size_t index_;
};

// One element of an array that is not const: read as above, written by assignment.
class ZEL_EXPORT AnyArray::Element : public ConstElement {
 public:
  Element(const Element&) = default;
  const Element& operator=(const Variant& value) const {
    target_->set(index_, value);
    return *this;
  }
  // Assigns the other element's value, as a reference would.
  const Element& operator=(const Element& other) const { return *this = other.value(); }
  const Element& operator=(const ConstElement& other) const { return *this = other.value(); }

 private:
  friend class AnyArray;
  Element(AnyArray& array, size_t index) : ConstElement(array, index), target_(&array) {}

  AnyArray* target_;
};

template <typename Array, typename Handle>
class AnyArray::Iterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = Variant;
  using difference_type = std::ptrdiff_t;
  using reference = Handle;
  using pointer = void;

  Iterator() = default;
  Iterator(Array& array, size_t index) : array_(&array), index_(index) {}

  Handle operator*() const { return (*array_)[index_]; }
  Iterator& operator++() {
    ++index_;
    return *this;
  }
  Iterator operator++(int) {
    Iterator before = *this;
    ++index_;
    return before;
  }
  bool operator==(const Iterator& other) const { return index_ == other.index_ && array_ == other.array_; }

 private:
  Array* array_ = nullptr;
  size_t index_ = 0;
};

inline AnyArray::ConstElement AnyArray::operator[](size_t index) const { return ConstElement(*this, index); }
inline AnyArray::Element AnyArray::operator[](size_t index) { return Element(*this, index); }
inline AnyArray::ConstElement AnyArray::front() const { return (*this)[0]; }
inline AnyArray::Element AnyArray::front() { return (*this)[0]; }
inline AnyArray::ConstElement AnyArray::back() const { return (*this)[size() - 1]; }
inline AnyArray::Element AnyArray::back() { return (*this)[size() - 1]; }
inline AnyArray::const_iterator AnyArray::begin() const { return {*this, 0}; }
inline AnyArray::const_iterator AnyArray::end() const { return {*this, size()}; }
inline AnyArray::iterator AnyArray::begin() { return {*this, 0}; }
inline AnyArray::iterator AnyArray::end() { return {*this, size()}; }

}  // namespace zp
