/*
 * Holds a sequence of variants as 16-byte cells; bytes kept apart lie in arena_, and their cells
 * point there. cellOf() packs a variant into a cell and valueOf() rebuilds it. Bytes of replaced
 * or removed elements stay in the arena, counted by abandon(), until compactIfWasteful() moves the
 * live ones to a new arena. Such cells are valid only as long as the arena behind them, so a copy
 * must rehome() them, while a move takes cells and arena along together.
 */
#include "platform/sys/any_array.h"

#include <sys/mman.h>

#include <cstring>
#include <stdexcept>
#include <utility>

namespace zp {

namespace {

constexpr size_t kHugePageBytes = size_t{2} << 20;
// Abandoned arena bytes are reclaimed once they pass this and outweigh the
// bytes still in use.
constexpr size_t kTolerableWaste = size_t{64} << 10;

std::string_view viewOf(const ByteArray& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <typename T>
void adviseHugePages(const std::vector<T>& cells) {
  const size_t bytes = cells.capacity() * sizeof(T);
  // Buffers below 4 MiB (262144 cells) get no advice. In larger ones only whole 2 MiB pages are
  // advised, with the start rounded up and the end down: a buffer from 3 to 8 MiB gives 4 to 8.
  if (bytes < kHugePageBytes * 2) return;
  auto start = reinterpret_cast<uintptr_t>(cells.data());
  uintptr_t first = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  uintptr_t last = (start + bytes) & ~(kHugePageBytes - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

AnyArray::AnyArray() { static_assert(sizeof(Cell) == 16, "an element is 16 bytes"); }
AnyArray::~AnyArray() = default;

AnyArray::AnyArray(size_t count, const Variant& value) { resize(count, value); }

AnyArray::AnyArray(std::initializer_list<Variant> values) {
  cells_.reserve(values.size());
  for (const Variant& value : values) push_back(value);
}

// The copied cells still point into the other array's arena, so their bytes are stored again in
// this one. Bytes the other array had abandoned are not carried over.
AnyArray::AnyArray(const AnyArray& other) : cells_(other.cells_) { rehome(cells_); }

AnyArray& AnyArray::operator=(const AnyArray& other) {
  if (this != &other) *this = AnyArray(other);
  return *this;
}

AnyArray::AnyArray(AnyArray&& other) noexcept { *this = std::move(other); }

AnyArray& AnyArray::operator=(AnyArray&& other) noexcept {
  if (this == &other) return *this;
  cells_ = std::exchange(other.cells_, {});
  // The arena goes with the cells that point into it, so no bytes need storing again.
  arena_ = std::move(other.arena_);
  abandonedBytes_ = std::exchange(other.abandonedBytes_, 0);
  return *this;
}

size_t AnyArray::capacity() const { return cells_.capacity(); }

void AnyArray::reserve(size_t count) {
  if (count <= cells_.capacity()) return;
  cells_.reserve(count);
  // Only growth through here gets the huge-page advice; cells_ growing by itself in push_back()
  // does not.
  adviseHugePages(cells_);
}

void AnyArray::shrink_to_fit() {
  cells_.shrink_to_fit();
  compactIfWasteful();
}

void AnyArray::clear() {
  // Cells and arena are emptied together, since a cell must not outlive its bytes.
  cells_.clear();
  arena_.clear();
  abandonedBytes_ = 0;
}

void AnyArray::resize(size_t count, const Variant& value) {
  if (count < cells_.size()) {
    // Counted before the cells go, because their sizes are lost with them.
    for (size_t i = count; i < cells_.size(); ++i) abandon(cells_[i]);
    cells_.resize(count);
    compactIfWasteful();
    return;
  }
  reserve(count);
  while (cells_.size() < count) push_back(value);
}

void AnyArray::assign(size_t count, const Variant& value) {
  clear();
  resize(count, value);
}

void AnyArray::push_back(const Variant& value) { cells_.push_back(cellOf(value)); }

Variant AnyArray::at(size_t index) const {
  if (index >= cells_.size()) {
    throw std::out_of_range("array index " + std::to_string(index) + " beyond the " + std::to_string(cells_.size()) +
                            " elements");
  }
  return valueOf(cells_[index]);
}

VarType AnyArray::typeAt(size_t index) const { return cells_.at(index).type(); }

// The view refers to the array's own storage and can dangle after a change to the array, for
// instance when set() compacts the arena.
std::string_view AnyArray::bytesAt(size_t index) const {
  const Cell& cell = cells_.at(index);
  if (!cell.hasBytes()) {
    throw std::logic_error(std::string("array element of type ") + varTypeName(cell.type()) + " holds no bytes");
  }
  return cell.bytes();
}

void AnyArray::set(size_t index, const Variant& value) {
  Cell& cell = cells_.at(index);
  // The new cell is built first: if that throws, the old element is still in place and not counted
  // as abandoned.
  Cell replacement = cellOf(value);
  abandon(cell);
  cell = replacement;
  compactIfWasteful();
}

bool AnyArray::operator==(const AnyArray& other) const {
  if (size() != other.size()) return false;
  for (size_t i = 0; i < size(); ++i) {
    const Cell& a = cells_[i];
    const Cell& b = other.cells_[i];
    // Types must match as well, so an Integer 1 differs from an Int64 1. Bytes are compared in
    // place, without building variants.
    if (a.type() != b.type()) return false;
    if (a.hasBytes() ? a.bytes() != b.bytes() : valueOf(a) != other.valueOf(b)) return false;
  }
  return true;
}

Variant AnyArray::valueOf(const Cell& cell) const {
  switch (cell.type()) {
    case VarType::Empty: return Variant();
    case VarType::Null: return Variant::null();
    // The narrowing casts here and below undo the widening in cellOf(); the value fits because the
    // cell kept its original type.
    case VarType::SmallInt: return Variant::smallInt(static_cast<int16_t>(cell.integer()));
    case VarType::Integer: return Variant::integer(static_cast<int32_t>(cell.integer()));
    case VarType::Byte: return Variant::byte(static_cast<uint8_t>(cell.integer()));
    case VarType::Int64: return Variant::int64(cell.integer());
    case VarType::Single: return Variant::single(static_cast<float>(cell.real()));
    case VarType::Double: return Variant::real(cell.real());
    case VarType::Currency: return Variant::currency(cell.real());
    case VarType::Date: return Variant::date(cell.real());
    case VarType::Boolean: return Variant::boolean(cell.boolean());
    case VarType::String: return Variant::string(std::string(cell.bytes()));
    case VarType::OleStr: return Variant::oleStr(std::string(cell.bytes()));
    case VarType::ByteArray: {
      std::string_view bytes = cell.bytes();
      return Variant::bytes(ByteArray(bytes.begin(), bytes.end()));
    }
  }
  throw std::logic_error("array element of an unknown type");
}

AnyArray::Cell AnyArray::cellOf(const Variant& value) {
  const VarType type = value.type();
  switch (type) {
    case VarType::Empty:
    case VarType::Null: return Cell(type);
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Byte:
    case VarType::Int64: return Cell::ofInteger(type, value.asInt64());
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date: return Cell::ofReal(type, value.asReal());
    case VarType::Boolean: return Cell::ofBoolean(value.asBool());
    case VarType::String:
    case VarType::OleStr: return textCell(type, value.asString());
    case VarType::ByteArray: return textCell(type, viewOf(value.asBytes()));
  }
  throw std::logic_error("variant of an unknown type");
}

AnyArray::Cell AnyArray::storedApart(VarType type, std::string_view bytes) {
  // Checked before storing, so an oversized element takes no arena space.
  if (bytes.size() > Cell::kLargestApart) throw std::length_error("an array element of 256 TiB or more");
  return Cell::apart(type, {arena_.store(bytes), bytes.size()});
}

void AnyArray::abandon(const Cell& cell) {
  // Only cells with bytes in the arena leave waste behind.
  if (cell.isApart()) abandonedBytes_ += cell.bytes().size();
}

void AnyArray::compactIfWasteful() {
  // Both limits must be passed: with 100 KiB abandoned, an arena holding 150 KiB is compacted and
  // one holding 200 KiB is not. Waste of 64 KiB or less is left alone.
  if (abandonedBytes_ <= kTolerableWaste || abandonedBytes_ * 2 <= arena_.bytesHeld()) return;
  ByteArena previous = std::move(arena_);  // read from while the cells move out of it
  rehome(cells_);
  abandonedBytes_ = 0;
}

// Stores the arena bytes of cells again in this array's own arena.
void AnyArray::rehome(std::vector<Cell>& cells) {
  // Each cell's bytes are read from wherever it points now, so the old arena must stay alive until
  // the loop ends.
  for (Cell& cell : cells) {
    if (cell.isApart()) cell = storedApart(cell.type(), cell.bytes());
  }
}

std::string AnyArray::ConstElement::asString() const {
  // Text is copied straight from the storage, without a Variant in between.
  if (isText()) return std::string(array_->bytesAt(index_));
  return value().asString();  // throws as Variant does
}

ByteArray AnyArray::ConstElement::asBytes() const {
  if (type() != VarType::ByteArray) return value().asBytes();  // throws as Variant does
  std::string_view bytes = array_->bytesAt(index_);
  return ByteArray(bytes.begin(), bytes.end());
}

}  // namespace zp
