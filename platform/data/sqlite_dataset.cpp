/*
 * Loads all records of a query into memory and writes edits and new records back to its table.
 * Construction analyses the query, creates a writer if it can be written back, then runs load(),
 * which defines the fields on the first run and reuses them when the dataset is opened again. A
 * post reaches persistEdit() or persistInsert(), which turn field values into their stored form,
 * build the row's key and call the writer. For a query keyed by rowid, rowids_ runs parallel to
 * the records and must stay so.
 */
#include "platform/data/sqlite_dataset.h"

#include "platform/sys/gbk.h"

#include <sqlite3.h>

#include "platform/data/data_error.h"
#include "platform/data/date_text.h"
#include "platform/data/sqlite_cursor.h"
#include "platform/data/sqlite_values.h"

namespace zp {

namespace {

// The type a column declared without one takes from the values it holds:
// the widest of them, texts over contents over reals over integers.
FieldType typeOfValues(const std::vector<BufferedDataset::Record>& rows, size_t column) {
  constexpr FieldType kWidestFirst[] = {FieldType::String, FieldType::Blob, FieldType::Float, FieldType::LargeInt};
  constexpr VarType kHeldAs[] = {VarType::String, VarType::ByteArray, VarType::Double, VarType::Int64};
  // The outer loop goes by type, so one text anywhere outweighs all numbers: 1, 2.5 and 'x' give
  // String, while 1 and 2.5 give Float. A column with only nulls falls through to String.
  for (size_t k = 0; k < std::size(kWidestFirst); ++k) {
    for (const auto& row : rows) {
      if (row[column].type() == kHeldAs[k]) return kWidestFirst[k];
    }
  }
  return FieldType::String;
}

}  // namespace

SqliteDataset::SqliteDataset(std::shared_ptr<SqliteConnection> connection, std::string sql, QueryOptions options)
    : connection_(std::move(connection)), sql_(std::move(sql)), options_(options) {
  // The order matters: load() runs the SQL chosen by the analysis, and the read-only flags of the
  // fields depend on whether writer_ exists.
  analysis_ = analyseQuery(connection_->handle(), sql_);
  if (analysis_.writable) {
    setName(analysis_.plan.table);
    writer_ = std::make_unique<SqliteTableWriter>(connection_->handle(), analysis_.plan);
  }
  load();
}

void SqliteDataset::open() {
  if (state() == DatasetState::Inactive) load();
}

std::string SqliteDataset::readOnlyReason() const {
  if (options_.readOnly) return "the query was opened read-only";
  // An empty reason means the dataset can be modified, in step with canModify().
  return writer_ ? std::string() : analysis_.readOnlyReason;
}

void SqliteDataset::load() {
  sqlite3* db = connection_->handle();
  SqliteStatement statement(db, analysis_.loadSql);
  sqlite3_stmt* stmt = statement.handle();
  // A query keyed by rowid has the rowid in front, so field 0 is result column 1. Without it both
  // start at 0.
  int firstColumn = analysis_.plan.keyedByRowid ? 1 : 0;
  bool defining = fieldCount() == 0;
  std::vector<FieldType> types;
  std::vector<std::string> names;
  if (defining) {
    types = resultColumnTypes(db, stmt);
    types.erase(types.begin(), types.begin() + firstColumn);
    for (int c = firstColumn; c < sqlite3_column_count(stmt); ++c) {
      names.push_back(uniqueFieldName(names, utf8ToGbk(sqlite3_column_name(stmt, c))));
    }
    julianDates_.assign(names.size(), false);
    dateStorageKnown_.assign(names.size(), false);
  } else {
    for (int f = 0; f < fieldCount(); ++f) {
      types.push_back(field(f).type());
      names.push_back(field(f).name());
    }
  }
  std::vector<Record> rows;
  std::vector<int64_t> rowids;
  // Declared after the statement, the scope ends first, and query_only is restored even when a row
  // fails to read.
  SqliteReadOnlyScope readOnly(db);
  while (statement.step()) {
    if (firstColumn) rowids.push_back(sqlite3_column_int64(stmt, 0));
    Record record(names.size());
    for (size_t f = 0; f < names.size(); ++f) {
      record[f] = readColumnValue(stmt, static_cast<int>(f) + firstColumn, types[f], names[f]);
    }
    noteDateStorage(stmt, firstColumn);
    rows.push_back(std::move(record));
  }
  if (defining) {
    for (size_t f = 0; f < names.size(); ++f) {
      if (types[f] != FieldType::Unknown) continue;
      // The type is known only after all rows are read, so the values already held are then
      // converted to it: 1 beside 2.5 becomes a Float value.
      types[f] = typeOfValues(rows, f);
      for (Record& row : rows) row[f] = variantToFieldValue({types[f], names[f]}, row[f]);
    }
    for (size_t f = 0; f < names.size(); ++f) {
      FieldDef def;
      def.name = names[f];
      def.type = types[f];
      // canModify() is tested first because a query that cannot be written back has its plan
      // reset, and columnOf then has no entry to index.
      def.readOnly = !canModify() || analysis_.plan.columnOf[f].empty();
      defineField(std::move(def));
    }
  }
  // Records and rowids are replaced together and only after every row was read, so a query that
  // fails midway leaves both as they were.
  records() = std::move(rows);
  rowids_ = std::move(rowids);
  activate();
}

void SqliteDataset::noteDateStorage(sqlite3_stmt* stmt, int firstColumn) {
  for (size_t f = 0; f < julianDates_.size(); ++f) {
    if (dateStorageKnown_[f]) continue;
    int storage = sqlite3_column_type(stmt, static_cast<int>(f) + firstColumn);
    // A null says nothing about the form of the dates, so the first value that is not null decides
    // for the column. The answer is kept when the dataset is reopened.
    if (storage == SQLITE_NULL) continue;
    dateStorageKnown_[f] = true;
    julianDates_[f] = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
  }
}

// Gives the value as the table holds it, for writing and for matching keys alike. A date column in
// which no value has been seen yet gets ISO text, since its julianDates_ entry is still false.
Variant SqliteDataset::stored(int fieldIndex, const Variant& value) const {
  FieldType type = field(fieldIndex).type();
  if (value.isEmptyOrNull()) return Variant::null();
  if (isDateTimeType(type)) {
    if (julianDates_[static_cast<size_t>(fieldIndex)]) return Variant::real(value.asReal() + kJulianDayOfEpoch);
    return Variant::string(dateTimeToIsoText(type, value.asReal()));
  }
  if (type == FieldType::Boolean) return Variant::int64(value.asBool() ? 1 : 0);
  return value;
}

void SqliteDataset::collectWrites(const Record& record, const std::vector<bool>& written, std::vector<int>& fields,
                                  std::vector<Variant>& values) const {
  for (size_t f = 0; f < written.size(); ++f) {
    if (!written[f]) continue;
    // An expression has no column to write to. The refusal comes while the values are being
    // collected, before the writer is called.
    if (analysis_.plan.columnOf[f].empty()) {
      fail("field '" + field(static_cast<int>(f)).name() + "' is not a column of table '" + analysis_.plan.table +
           "' and cannot be written back");
    }
    fields.push_back(static_cast<int>(f));
    values.push_back(stored(static_cast<int>(f), record[f]));
  }
}

SqliteTableWriter::Key SqliteDataset::keyOf(int recordIndex, const Record& record) const {
  if (analysis_.plan.keyedByRowid) return {Variant::int64(rowids_[static_cast<size_t>(recordIndex)])};
  SqliteTableWriter::Key key;
  // Key values go through stored(), so that a date or boolean key compares equal to what is in the
  // table.
  for (int f : analysis_.plan.keyFields) key.push_back(stored(f, record[static_cast<size_t>(f)]));
  return key;
}

void SqliteDataset::persistEdit(int recordIndex, const Record& before, const Record& after,
                                const std::vector<bool>& changed) {
  if (!canModify()) fail(readOnlyReason());
  std::vector<int> fields;
  std::vector<Variant> values;
  collectWrites(after, changed, fields, values);
  // With no changed field there is nothing to update, and the writer is not called.
  if (fields.empty()) return;
  try {
    // The key comes from the record before the edit, because the table still holds the old key
    // when a key field was changed.
    writer_->update(fields, values, keyOf(recordIndex, before));
  } catch (const DataError& error) {
    fail(error.what());
  }
  int alias = analysis_.plan.rowidAliasField;
  // Editing an INTEGER PRIMARY KEY moves the rowid with it. If the key goes from 7 to 9, the next
  // edit of this record must look for rowid 9.
  if (alias >= 0 && changed[static_cast<size_t>(alias)] && !after[static_cast<size_t>(alias)].isEmptyOrNull()) {
    rowids_[static_cast<size_t>(recordIndex)] = after[static_cast<size_t>(alias)].asInt64();
  }
}

void SqliteDataset::persistInsert(Record& record, const std::vector<bool>& assigned) {
  if (!canModify()) fail(readOnlyReason());
  std::vector<int> fields;
  std::vector<Variant> values;
  collectWrites(record, assigned, fields, values);
  int64_t rowid = 0;
  try {
    rowid = writer_->insert(fields, values);
  } catch (const DataError& error) {
    fail(error.what());
  }
  // In a table without rowid the new key is made of the assigned values. The index -1 is not used
  // there, as keyOf() reads it only for queries keyed by rowid.
  SqliteTableWriter::Key key = analysis_.plan.keyedByRowid ? SqliteTableWriter::Key{Variant::int64(rowid)}
                                                           : keyOf(-1, record);
  // The row is in the table now: a failure to read it back leaves the
  // record as it was assigned rather than failing a post that took place.
  try {
    writer_->reread(key, [&](int f, sqlite3_stmt* stmt, int column) {
      const Field& target = field(f);
      record[static_cast<size_t>(f)] = readColumnValue(stmt, column, target.type(), target.name());
    });
  } catch (const DataError&) {
  }
  // Added only after the insert succeeded, which keeps one rowid per record.
  if (analysis_.plan.keyedByRowid) rowids_.push_back(rowid);
}

}  // namespace zp
