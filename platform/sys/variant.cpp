/*
 * Builds tagged values and reads them back. Each factory sets a type tag and a stored alternative
 * together, and the reads go by the stored alternative, not the tag, throwing std::logic_error
 * when it does not fit. Equality compares both, so smallInt(1) and integer(1) differ although
 * asInt64() gives 1 for each.
 */
#include "platform/sys/variant.h"

#include <stdexcept>

namespace zp {

// Defines a factory that sets tag and value in one place; the expression given as stored selects
// the alternative of value_, which must be the one the reads for that type look for.
#define ZP_VARIANT_CTOR(name, argtype, vtype, stored) \
  Variant Variant::name(argtype v) {                 \
    Variant r;                                       \
    r.type_ = VarType::vtype;                        \
    r.value_ = stored;                               \
    return r;                                        \
  }

// value_ stays std::monostate, so Null differs from Empty by its tag alone and the typed reads
// throw for both.
Variant Variant::null() {
  Variant r;
  r.type_ = VarType::Null;
  return r;
}
// The integer types share the int64_t alternative, the real types and Date the double, and both
// text types the std::string. Only the tag keeps them apart afterwards.
ZP_VARIANT_CTOR(smallInt, int16_t, SmallInt, static_cast<int64_t>(v))
ZP_VARIANT_CTOR(integer, int32_t, Integer, static_cast<int64_t>(v))
ZP_VARIANT_CTOR(single, float, Single, static_cast<double>(v))
ZP_VARIANT_CTOR(real, double, Double, v)
ZP_VARIANT_CTOR(currency, double, Currency, v)
ZP_VARIANT_CTOR(date, double, Date, v)
ZP_VARIANT_CTOR(oleStr, std::string, OleStr, std::move(v))
ZP_VARIANT_CTOR(boolean, bool, Boolean, v)
ZP_VARIANT_CTOR(byte, uint8_t, Byte, static_cast<int64_t>(v))
ZP_VARIANT_CTOR(string, std::string, String, std::move(v))
ZP_VARIANT_CTOR(bytes, ByteArray, ByteArray, std::move(v))
ZP_VARIANT_CTOR(int64, int64_t, Int64, v)
#undef ZP_VARIANT_CTOR

bool isScriptNumericType(VarType type) {
  // Date, Boolean and Int64 are refused here although asReal() can read them.
  switch (type) {
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Byte:
      return true;
    default:
      return false;
  }
}

bool isNumericType(VarType type) { return isScriptNumericType(type) || type == VarType::Int64; }

// An int64_t beyond 2^53 in magnitude may lose its low digits in the conversion to double.
double Variant::asReal() const {
  if (auto* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&value_)) return *d;
  if (auto* b = std::get_if<bool>(&value_)) return *b ? -1.0 : 0.0;
  throw std::logic_error(std::string("variant of type ") + varTypeName(type_) + " is not a number");
}

int64_t Variant::asInt64() const {
  if (auto* i = std::get_if<int64_t>(&value_)) return *i;
  // The cast cuts towards zero: 2.9 gives 2 and -2.9 gives -2. The value must fit int64_t, since
  // the cast is undefined otherwise.
  if (auto* d = std::get_if<double>(&value_)) return static_cast<int64_t>(*d);
  if (auto* b = std::get_if<bool>(&value_)) return *b ? -1 : 0;
  throw std::logic_error(std::string("variant of type ") + varTypeName(type_) + " is not a number");
}

bool Variant::asBool() const {
  if (auto* b = std::get_if<bool>(&value_)) return *b;
  // Other types go through asReal(), so text, byte arrays, Empty and Null throw rather than count
  // as false.
  return asReal() != 0.0;
}

const std::string& Variant::asString() const {
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  throw std::logic_error(std::string("variant of type ") + varTypeName(type_) + " is not a string");
}

const ByteArray& Variant::asBytes() const {
  if (auto* b = std::get_if<ByteArray>(&value_)) return *b;
  throw std::logic_error(std::string("variant of type ") + varTypeName(type_) + " is not a byte array");
}

const char* varTypeName(VarType type) {
  switch (type) {
    case VarType::Empty: return "empty";
    case VarType::Null: return "null";
    case VarType::SmallInt: return "small integer";
    case VarType::Integer: return "integer";
    case VarType::Single: return "single";
    case VarType::Double: return "double";
    case VarType::Currency: return "currency";
    case VarType::Date: return "date";
    case VarType::OleStr: return "OLE string";
    case VarType::Boolean: return "boolean";
    case VarType::Byte: return "byte";
    case VarType::String: return "string";
    case VarType::ByteArray: return "byte array";
    case VarType::Int64: return "64-bit integer";
  }
  // The switch names every enumerator and has no default, so this is reached only by a value cast
  // from outside the enumeration.
  return "unknown";
}

}  // namespace zp
