// Field: one column of a dataset, seen at the dataset's current record.
// Reads convert the stored value as field_value.h says; writes need the
// dataset in a writing state (edit, insert, or the calculation states for
// calculated fields) and a field that is not read-only, and raise DataError
// otherwise. A field belongs to its dataset and lives as long as it does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/field_type.h"
#include "platform/data/field_value.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"

namespace zp {

class Dataset;

struct ZEL_EXPORT FieldDef {
  std::string name;
  FieldType type = FieldType::String;
  bool readOnly = false;
  bool calculated = false;  // computed by the dataset's owner, not stored in the database
  bool aggregate = false;   // a summary over records (its type is usually Unknown)
};

class ZEL_EXPORT Field {
 public:
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const std::string& name() const { return def_.name; }
  FieldType type() const { return def_.type; }
  int index() const { return index_; }
  Dataset& dataset() const { return owner_; }
  bool readOnly() const { return def_.readOnly; }
  void setReadOnly(bool readOnly) { def_.readOnly = readOnly; }
  bool isCalculated() const { return def_.calculated; }
  bool isAggregate() const { return def_.aggregate; }

  bool isNull() const { return value().isEmptyOrNull(); }
  // The stored native value (Null when the field is null).
  const Variant& value() const;
  int64_t asInteger() const;
  double asFloat() const;
  std::string asString() const;
  bool asBoolean() const;
  double asDateTime() const;
  // The text a user sees; the same as asString.
  std::string displayText() const { return asString(); }
  // The content of a blob, graphic, memo or string field; empty when null.
  void saveToStream(ByteArray& out) const;

  void setNull();
  void setInteger(int64_t value);
  void setFloat(double value);
  void setString(std::string_view value);
  void setBoolean(bool value);
  void setDateTime(double value);
  void setBytes(ByteArray value);
  void setValue(const Variant& value);

 private:
  friend class Dataset;
  Field(Dataset& owner, int index, FieldDef def);

  FieldSpec spec() const { return {def_.type, def_.name}; }
  void checkWritable() const;
  void store(Variant value);

  Dataset& owner_;
  int index_;
  FieldDef def_;
};

}  // namespace zp
