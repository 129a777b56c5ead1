// Dataset: the records of a table or query, one of them current, with the
// fields that read and write it. This is the interface the interpreter and
// the report framework use; MemoryDataset and SqliteDataset implement it.
//
// States: a closed dataset is Inactive; an open one browses (Browse), edits
// its current record (Edit), holds a new record (Insert), or runs its
// owner's calculation of calculated fields (CalcFields, InternalCalc).
// edit/append/post/cancel move between them. Moving to another record
// while editing posts a modified record first and drops an unmodified one;
// close drops pending changes. Field names are compared ignoring the case of
// ASCII letters (GBK characters compare byte for byte).
//
// Data sources attached to a dataset (data_link.h) hear of every change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/field.h"
#include "platform/sys/export.h"

namespace zp {

enum class DatasetState : uint8_t { Inactive, Browse, Edit, Insert, CalcFields, InternalCalc };

ZEL_EXPORT const char* datasetStateName(DatasetState state);
// Edit, insert and the two calculation states: the states fields accept writes in.
ZEL_EXPORT bool isWriteState(DatasetState state);

// What a dataset tells its data sources.
enum class DataEvent : uint8_t {
  ActiveChanged,  // opened or closed
  RecordChanged,  // another record became current, or the current one was replaced
  FieldChanged,   // a field of the current record was written
  StateChanged,   // edit, insert, post or cancel
  UpdateRecord,   // about to post: controls write their pending values now
};

class DataSource;

class ZEL_EXPORT Dataset {
 public:
  Dataset(const Dataset&) = delete;
  Dataset& operator=(const Dataset&) = delete;
  virtual ~Dataset();

  // A name for messages (a table name, or what the host calls it).
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  virtual DatasetState state() const = 0;
  bool active() const { return state() != DatasetState::Inactive; }
  virtual void open() = 0;
  virtual void close() = 0;

  virtual void edit() = 0;
  virtual void append() = 0;
  virtual void post() = 0;
  virtual void cancel() = 0;
  // Whether records can be edited or added at all.
  virtual bool canModify() const = 0;
  // Whether the record being edited or inserted has had a field written.
  virtual bool modified() const = 0;

  virtual void first() = 0;
  virtual void next() = 0;
  // eof: next found no further record (also when there are none); the last
  // record stays current. bof: at the first record.
  virtual bool eof() const = 0;
  virtual bool bof() const = 0;
  virtual int recordCount() const = 0;
  // The current record's position from 0; -1 when there is none.
  virtual int recNo() const = 0;

  int fieldCount() const { return static_cast<int>(fields_.size()); }
  Field& field(int index) const;
  Field* findField(std::string_view name) const;  // nullptr when there is no such field
  Field& fieldByName(std::string_view name) const;  // DataError naming the field when absent

 protected:
  Dataset() = default;

  Field& defineField(FieldDef def);
  void notify(DataEvent event, Field* field = nullptr);
  [[noreturn]] void fail(const std::string& what) const;

  // The current record's value of a field (Null when there is no record),
  // and its replacement; Field has checked the state and its flags.
  virtual const Variant& currentValue(int fieldIndex) const = 0;
  virtual void storeCurrentValue(int fieldIndex, Variant value) = 0;

 private:
  friend class Field;
  friend class DataSource;

  void attach(DataSource* source);
  void detach(DataSource* source);

  std::string name_;
  std::vector<std::unique_ptr<Field>> fields_;
  std::vector<DataSource*> sources_;
};

// Field names compare equal ignoring the case of ASCII letters; the trail
// byte of a GBK character is compared as it is.
ZEL_EXPORT bool sameFieldName(std::string_view a, std::string_view b);
// A field name not yet taken: name itself, or with "_2", "_3"... appended
// (a query may select two columns of one name).
ZEL_EXPORT std::string uniqueFieldName(const std::vector<std::string>& taken, const std::string& name);

}  // namespace zp
