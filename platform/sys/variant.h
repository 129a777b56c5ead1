// Variant: the tagged value that crosses the host boundary (run results,
// external variables, SQL result cells; AnyArray, any_array.h, holds many).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/sys/export.h"

namespace zp {

// The variant types the libraries produce or accept. Dates are days since
// 1899-12-30 with the time of day as the fraction.
enum class VarType : uint8_t {
  Empty,
  Null,
  SmallInt,   // int16
  Integer,    // int32
  Single,     // float
  Double,
  Currency,   // fixed point, 4 decimals, held as a double here
  Date,
  OleStr,     // wide string of the platform; held as GBK bytes here
  Boolean,
  Byte,
  String,
  ByteArray,
  Int64,
};

using ByteArray = std::vector<uint8_t>;

// Small integer, integer, single, double, currency or byte: the numeric
// types a script variable accepts as a number.
ZEL_EXPORT bool isScriptNumericType(VarType type);
ZEL_EXPORT bool isNumericType(VarType type);  // isScriptNumericType() or Int64

class ZEL_EXPORT Variant {
 public:
  Variant() = default;  // Empty

  static Variant null();
  static Variant smallInt(int16_t v);
  static Variant integer(int32_t v);
  static Variant single(float v);
  static Variant real(double v);
  static Variant currency(double v);
  static Variant date(double v);
  static Variant oleStr(std::string v);
  static Variant boolean(bool v);
  static Variant byte(uint8_t v);
  static Variant string(std::string v);
  static Variant bytes(ByteArray v);
  static Variant int64(int64_t v);

  VarType type() const { return type_; }
  bool isEmpty() const { return type_ == VarType::Empty; }
  bool isNull() const { return type_ == VarType::Null; }
  bool isEmptyOrNull() const { return isEmpty() || isNull(); }
  bool isScriptNumeric() const { return isScriptNumericType(type_); }
  bool isNumeric() const { return isNumericType(type_); }
  bool isText() const { return type_ == VarType::String || type_ == VarType::OleStr; }

  // Typed reads; each requires the matching family of types.
  double asReal() const;          // any numeric type, Date, Boolean (-1/0 as the platform does)
  int64_t asInt64() const;        // numeric types, truncated
  bool asBool() const;            // Boolean, or numeric != 0
  const std::string& asString() const;  // String or OleStr
  const ByteArray& asBytes() const;
  double asDate() const { return asReal(); }

  bool operator==(const Variant& other) const = default;

 private:
  VarType type_ = VarType::Empty;
  std::variant<std::monostate, int64_t, double, bool, std::string, ByteArray> value_;
};

ZEL_EXPORT const char* varTypeName(VarType type);

}  // namespace zp
