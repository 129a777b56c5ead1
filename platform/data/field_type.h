// The types a field of a dataset can have, and the families they fall into
// for conversions: texts, integers, reals, booleans, date-times, byte contents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/sys/export.h"

namespace zp {

// ORDER FIELD_TYPES: kFieldFamilies below, kFieldTypeNames in field_type.cpp
// and the tables tagged so elsewhere follow this order.
enum class FieldType : uint8_t {
  Unknown,   // any other type (aggregates, types the layer does not know)
  String,
  Memo,
  SmallInt,  // int16
  Integer,   // int32
  Word,      // uint16
  AutoInc,   // integer key numbered by the database
  LargeInt,  // int64
  Float,
  Currency,
  Boolean,
  Date,
  Time,
  DateTime,
  Blob,
  Graphic,
};

enum class FieldFamily : uint8_t { Other, Text, Integer, Real, Boolean, DateTime, Bytes };

// ORDER FIELD_TYPES
inline constexpr FieldFamily kFieldFamilies[] = {
    FieldFamily::Other,    FieldFamily::Text,     FieldFamily::Text,     FieldFamily::Integer,
    FieldFamily::Integer,  FieldFamily::Integer,  FieldFamily::Integer,  FieldFamily::Integer,
    FieldFamily::Real,     FieldFamily::Real,     FieldFamily::Boolean,  FieldFamily::DateTime,
    FieldFamily::DateTime, FieldFamily::DateTime, FieldFamily::Bytes,    FieldFamily::Bytes,
};

inline constexpr size_t kFieldTypeCount = std::size(kFieldFamilies);

inline FieldFamily fieldFamily(FieldType type) { return kFieldFamilies[static_cast<int>(type)]; }
ZEL_EXPORT const char* fieldTypeName(FieldType type);

inline bool isIntegerType(FieldType type) { return fieldFamily(type) == FieldFamily::Integer; }
inline bool isRealType(FieldType type) { return fieldFamily(type) == FieldFamily::Real; }
inline bool isDateTimeType(FieldType type) { return fieldFamily(type) == FieldFamily::DateTime; }

// The range an integer field holds; values outside it are refused.
struct ZEL_EXPORT IntegerRange {
  int64_t min, max;
};
ZEL_EXPORT IntegerRange integerRange(FieldType type);

}  // namespace zp
