// MemoryDataset: a dataset whose fields and records the host or a test
// defines directly. Fields are added by name and type; records are added
// as rows of variants, each converted to its field's type as a write would
// (field_value.h), without the edit state a write through a field needs.
// The dataset starts closed; open() browses from the first record (records
// added to an open, empty dataset show after first()). Posted
// edits and appended records stay in memory.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/data/buffered_dataset.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT MemoryDataset : public BufferedDataset {
 public:
  explicit MemoryDataset(std::string name = {});

  // A new field; records already present get a null value for it.
  Field& addField(std::string name, FieldType type);
  Field& addField(FieldDef def);

  // A record of values in field order; missing values are null. DataError
  // when there are more values than fields or one does not convert.
  void appendRecord(const std::vector<Variant>& values);
  void appendRecord(std::initializer_list<Variant> values) { appendRecord(std::vector<Variant>(values)); }
  // Replaces one stored value (the record being edited is not affected).
  void setRecordValue(int record, std::string_view fieldName, const Variant& value);
  void clearRecords();

  // A read-only dataset refuses edit and append.
  bool canModify() const override { return !readOnly_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

 private:
  bool readOnly_ = false;
};

}  // namespace zp
