/*
 * Gives each field type its readable name and the range of integers it may store. Names come from
 * a table indexed by the enum's numeric value, so the table must keep the enum's order; the
 * assertions notice a changed count but not two swapped entries.
 */
#include "platform/data/field_type.h"

#include <iterator>
#include <limits>

namespace zp {

namespace {

constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// ORDER FIELD_TYPES
constexpr const char* kFieldTypeNames[] = {
    "unknown", "string", "memo",     "small integer", "integer", "word", "auto-increment", "large integer",
    "float",   "currency", "boolean", "date",        "time",    "date-time", "blob",       "graphic",
};

static_assert(kFieldTypeCount == static_cast<size_t>(FieldType::Graphic) + 1, "one family per field type");
static_assert(std::size(kFieldTypeNames) == kFieldTypeCount, "one name per field type");

}  // namespace

const char* fieldTypeName(FieldType type) { return kFieldTypeNames[static_cast<int>(type)]; }

IntegerRange integerRange(FieldType type) {
  switch (type) {
    case FieldType::SmallInt: return {std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
    case FieldType::Integer: return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    case FieldType::Word: return {0, std::numeric_limits<uint16_t>::max()};
    // Auto-increment and large integer land here, and so would a non-integer type; a range check
    // against this result passes for every int64.
    default: return {kInt64Min, kInt64Max};
  }
}

}  // namespace zp
