#include "platform/data/field_type.h"

#include <iterator>
#include <limits>

namespace zp {

namespace {

struct FieldTypeInfo {
  const char* name;
  FieldFamily family;
};

constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// ORDER FIELD_TYPES
constexpr FieldTypeInfo kFieldTypeInfo[] = {
    {"unknown", FieldFamily::Other},
    {"string", FieldFamily::Text},
    {"memo", FieldFamily::Text},
    {"small integer", FieldFamily::Integer},
    {"integer", FieldFamily::Integer},
    {"word", FieldFamily::Integer},
    {"auto-increment", FieldFamily::Integer},
    {"large integer", FieldFamily::Integer},
    {"float", FieldFamily::Real},
    {"currency", FieldFamily::Real},
    {"boolean", FieldFamily::Boolean},
    {"date", FieldFamily::DateTime},
    {"time", FieldFamily::DateTime},
    {"date-time", FieldFamily::DateTime},
    {"blob", FieldFamily::Bytes},
    {"graphic", FieldFamily::Bytes},
};

static_assert(std::size(kFieldTypeInfo) == static_cast<size_t>(FieldType::Graphic) + 1,
              "one entry per field type");

const FieldTypeInfo& info(FieldType type) { return kFieldTypeInfo[static_cast<int>(type)]; }

}  // namespace

FieldFamily fieldFamily(FieldType type) { return info(type).family; }

const char* fieldTypeName(FieldType type) { return info(type).name; }

IntegerRange integerRange(FieldType type) {
  switch (type) {
    case FieldType::SmallInt: return {std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
    case FieldType::Integer: return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    case FieldType::Word: return {0, std::numeric_limits<uint16_t>::max()};
    default: return {kInt64Min, kInt64Max};
  }
}

}  // namespace zp
