/*
 * Loads a query's rows into memory and turns edits and appended records into UPDATE and INSERT
 * statements on the one table they come from. The first load asks planWriteBack whether the rows
 * can be traced to that table, and its answer decides which fields are read-only. Beside each
 * writable record, originals_ keeps the server's own texts under the same index. persistEdit uses
 * them to find the row and detect a conflict, and both persist methods refresh them after a
 * successful write, so the two lists must stay aligned.
 */
#include "platform/data/pg_dataset.h"

#include <libpq-fe.h>

#include <map>
#include <set>

#include "platform/data/data_error.h"
#include "platform/data/date_text.h"
#include "platform/data/pg_values.h"
#include "platform/sys/gbk.h"

namespace zp {

namespace {

// The table a result column comes from: its name, kind and columns, with
// the primary key and the columns the database numbers.
constexpr const char* kTableColumnsSql =
    "SELECT quote_ident(n.nspname) || '.' || quote_ident(c.relname), c.relkind, a.attnum, quote_ident(a.attname),"
    " coalesce(a.attnum = ANY (i.indkey), false),"
    " a.attidentity <> '' OR coalesce(pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%', false)"
    " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
    " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
    " LEFT JOIN pg_index i ON i.indrelid = c.oid AND i.indisprimary"
    " LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum"
    " WHERE c.oid = $1";

// Placeholders count from 1, so callers push a value first and then pass params.size().
std::string parameter(size_t index) { return "$" + std::to_string(index); }

// Keeps the server's exact text instead of a converted value, so a later comparison loses nothing
// to conversion. NULL leaves bytes empty, and isNull tells it from an empty string.
PgParameter storedText(pg_result* result, int row, int column) {
  PgParameter p;
  p.isNull = PQgetisnull(result, row, column) != 0;
  if (!p.isNull) p.bytes.assign(PQgetvalue(result, row, column), static_cast<size_t>(PQgetlength(result, row, column)));
  return p;
}

}  // namespace

PgDataset::PgDataset(std::shared_ptr<PgConnection> connection, std::string sql, QueryOptions options)
    : connection_(std::move(connection)), sql_(std::move(sql)), options_(options) {
  load();
}

void PgDataset::open() {
  if (state() == DatasetState::Inactive) load();
}

std::string PgDataset::readOnlyReason() const {
  if (options_.readOnly) return "the query was opened read-only";
  return writable_ ? std::string() : readOnlyReason_;
}

// The first run defines the fields and the write-back plan. Later runs find fieldCount() above
// zero, keep both and replace the records and their originals.
void PgDataset::load() {
  PgResult result = connection_->query(sql_);
  pg_result* r = result.get();
  const int columns = PQnfields(r);
  const bool defining = fieldCount() == 0;
  if (defining) {
    readOnlyReason_ = planWriteBack(r);
    writable_ = readOnlyReason_.empty();
    if (!writable_) {
      readOnlyReason_ = "the query cannot be written back: " + readOnlyReason_;
      // planWriteBack may have filled in some columns before it found a reason to refuse, so they
      // are cleared again. numbered_ is kept, and a serial column can still become AutoInc in a
      // read-only dataset.
      columnOf_.assign(static_cast<size_t>(columns), std::string());
    } else {
      setName(utf8ToGbk(table_));
    }
    std::vector<std::string> names;
    for (int c = 0; c < columns; ++c) {
      names.push_back(uniqueFieldName(names, utf8ToGbk(PQfname(r, c))));
      FieldDef def;
      def.name = names.back();
      def.type = fieldTypeOfPgType(PQftype(r, c));
      if (def.type == FieldType::Unknown) def.type = FieldType::String;
      if (isIntegerType(def.type) && numbered_[static_cast<size_t>(c)]) def.type = FieldType::AutoInc;
      def.readOnly = !canModify() || columnOf_[static_cast<size_t>(c)].empty();
      defineField(std::move(def));
    }
  }
  std::vector<Record> rows(static_cast<size_t>(PQntuples(r)));
  originals_.assign(rows.size(), Originals());
  for (int row = 0; row < PQntuples(r); ++row) {
    Record& record = rows[static_cast<size_t>(row)];
    record.resize(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      // A NULL cell keeps the default Variant that resize put there.
      if (PQgetisnull(r, row, c)) continue;
      const Field& f = field(c);
      record[static_cast<size_t>(c)] = pgTextToValue(PQgetvalue(r, row, c), f.type(), f.name());
    }
    if (writable_) {
      Originals& originals = originals_[static_cast<size_t>(row)];
      for (int c = 0; c < columns; ++c) originals.push_back(storedText(r, row, c));
    }
  }
  // Reached after the whole result has been read: a value that does not convert throws before
  // records() is replaced.
  records() = std::move(rows);
  activate();
}

// Returns an empty string when the query can be written back, otherwise the reason it cannot. On
// the way it fills table_, columnOf_, numbered_ and keyFields_, which the persist methods build
// their SQL from.
std::string PgDataset::planWriteBack(pg_result* r) {
  const int columns = PQnfields(r);
  columnOf_.assign(static_cast<size_t>(columns), std::string());
  numbered_.assign(static_cast<size_t>(columns), false);
  Oid table = InvalidOid;
  for (int c = 0; c < columns; ++c) {
    Oid from = PQftable(r, c);
    // An expression has no source table. It does not rule out writing; its columnOf_ entry just
    // stays empty.
    if (from == InvalidOid) continue;
    if (table != InvalidOid && from != table) return "its columns come from more than one table";
    table = from;
  }
  if (table == InvalidOid) return "none of its columns comes from a table";
  PgResult info = connection_->query(kTableColumnsSql, {Variant::int64(table)});
  // Keyed by the column's number in the table, which is what PQftablecol reports for a result
  // column.
  std::map<int, TableColumn> byNumber;
  std::string kind;
  for (int row = 0; row < PQntuples(info.get()); ++row) {
    table_ = PQgetvalue(info.get(), row, 0);
    kind = PQgetvalue(info.get(), row, 1);
    byNumber[std::stoi(PQgetvalue(info.get(), row, 2))] = {PQgetvalue(info.get(), row, 3),
                                                           *PQgetvalue(info.get(), row, 4) == 't',
                                                           *PQgetvalue(info.get(), row, 5) == 't'};
  }
  // Kind "r" is an ordinary table and "p" a partitioned one. A view, for example, is refused here.
  if (kind != "r" && kind != "p") return "'" + utf8ToGbk(table_) + "' is not a plain table";
  std::set<int> keyColumns, selected;
  for (const auto& [number, column] : byNumber) {
    if (column.inKey) keyColumns.insert(number);
  }
  if (keyColumns.empty()) return "its table has no primary key";
  keyFields_.clear();
  for (int c = 0; c < columns; ++c) {
    if (PQftable(r, c) != table) continue;
    const int number = PQftablecol(r, c);
    auto found = byNumber.find(number);
    if (found == byNumber.end() || !selected.insert(number).second) continue;  // a column selected twice writes once
    columnOf_[static_cast<size_t>(c)] = found->second.name;
    numbered_[static_cast<size_t>(c)] = found->second.numbered;
    if (found->second.inKey) keyFields_.push_back(c);
  }
  // With a key of (a, b) and only a selected, keyFields_ holds 1 entry against 2 key columns. An
  // UPDATE by a alone could hit several rows, so the query is refused.
  if (keyFields_.size() != keyColumns.size()) return "it does not select every column of the primary key";
  // A join can repeat a table row even when all selected columns come from one table: if row 7
  // matches two rows of the other table, key 7 appears twice and the second insert into the set
  // fails. Editing one copy would leave the other out of date.
  std::set<std::vector<std::string>> keys;
  for (int row = 0; row < PQntuples(r); ++row) {
    std::vector<std::string> key;
    for (int f : keyFields_) key.emplace_back(PQgetvalue(r, row, f));
    if (!keys.insert(std::move(key)).second) return "two of its records are the same row of the table";
  }
  return {};
}

// A value as the server reads it for the field's column: date-times in the
// ISO form of the field's type, booleans as true or false.
PgParameter PgDataset::parameterOf(int fieldIndex, const Variant& value) const {
  FieldType type = field(fieldIndex).type();
  if (value.isEmptyOrNull()) return pgParameterOf(Variant::null());
  if (isDateTimeType(type)) return pgParameterOf(Variant::string(dateTimeToIsoText(type, value.asReal())));
  return pgParameterOf(value);
}

// Appends the indexes of the fields to write in ascending order. A field without a table column is
// refused here, before any SQL is sent.
void PgDataset::collectWrites(const Record& record, const std::vector<bool>& written, std::vector<int>& fields) const {
  (void)record;
  for (size_t f = 0; f < written.size(); ++f) {
    if (!written[f]) continue;
    if (columnOf_[f].empty()) {
      fail("field '" + field(static_cast<int>(f)).name() + "' is not a column of table '" + utf8ToGbk(table_) +
           "' and cannot be written back");
    }
    fields.push_back(static_cast<int>(f));
  }
}

// Builds one statement whose parameters are the new values, then the original key, then the
// original values of the changed fields. Changing name in a record with key id gives "SET name =
// $1 WHERE id = $2 AND name IS NOT DISTINCT FROM $3". Since the key is matched by its original
// value, a key field can itself be edited.
void PgDataset::persistEdit(int recordIndex, const Record&, const Record& after, const std::vector<bool>& changed) {
  if (!canModify()) fail(readOnlyReason());
  std::vector<int> fields;
  collectWrites(after, changed, fields);
  if (fields.empty()) return;
  Originals& originals = originals_[static_cast<size_t>(recordIndex)];
  std::vector<PgParameter> params;
  std::string sql = "UPDATE " + table_ + " SET ";
  for (size_t i = 0; i < fields.size(); ++i) {
    params.push_back(parameterOf(fields[i], after[static_cast<size_t>(fields[i])]));
    sql += (i > 0 ? ", " : "") + columnOf_[static_cast<size_t>(fields[i])] + " = " + parameter(params.size());
  }
  std::string condition;
  auto require = [&](int f, const char* comparison) {
    params.push_back(originals[static_cast<size_t>(f)]);
    condition += (condition.empty() ? "" : " AND ") + columnOf_[static_cast<size_t>(f)] + comparison +
                 parameter(params.size());
  };
  for (int f : keyFields_) require(f, " = ");
  // Plain "=" is never true for NULL, so a field that was NULL when read would never match. Just
  // the changed fields are compared, so another user's change to a different column of the row
  // does not block this edit.
  for (int f : fields) require(f, " IS NOT DISTINCT FROM ");
  PgResult result;
  try {
    result = connection_->write(sql + " WHERE " + condition, params);
  } catch (const DataError& error) {
    fail(error.what());
  }
  // PQcmdTuples gives the number of updated rows as text. It is "0" when the key is gone or a
  // compared value differs.
  if (std::string_view(PQcmdTuples(result.get())) != "1") {
    fail("the record was changed or deleted by another user since it was read from table '" + utf8ToGbk(table_) +
         "'");
  }
  // The SET values were pushed first and in the order of fields, so params[i] belongs to
  // fields[i]. The next edit of this record is compared with them.
  for (size_t i = 0; i < fields.size(); ++i) originals[static_cast<size_t>(fields[i])] = params[i];
}

// Names just the assigned fields, so the server fills the others with their defaults; with none
// assigned the statement becomes DEFAULT VALUES.
void PgDataset::persistInsert(Record& record, const std::vector<bool>& assigned) {
  if (!canModify()) fail(readOnlyReason());
  std::vector<int> fields;
  collectWrites(record, assigned, fields);
  std::vector<PgParameter> params;
  std::string columns, values, returning;
  for (int f : fields) {
    params.push_back(parameterOf(f, record[static_cast<size_t>(f)]));
    columns += (columns.empty() ? "" : ", ") + columnOf_[static_cast<size_t>(f)];
    values += (values.empty() ? "" : ", ") + parameter(params.size());
  }
  // RETURNING lists the mapped columns in field order, and readBack relies on that same order.
  for (const std::string& column : columnOf_) {
    if (!column.empty()) returning += (returning.empty() ? "" : ", ") + column;
  }
  std::string sql = "INSERT INTO " + table_ +
                    (fields.empty() ? " DEFAULT VALUES" : " (" + columns + ") VALUES (" + values + ")") +
                    " RETURNING " + returning;
  PgResult result;
  try {
    result = connection_->write(sql, params);
  } catch (const DataError& error) {
    fail(error.what());
  }
  Originals originals(columnOf_.size());
  readBack(result.get(), record, originals);
  // The entry goes to the end, so the new record must be the last one for persistEdit to find its
  // originals by index.
  originals_.push_back(std::move(originals));
}

// Result columns are counted apart from fields because fields without a table column were not
// returned. With columnOf_ holding id, empty, name, the result has two columns, and its column 1
// belongs to field 2.
void PgDataset::readBack(pg_result* result, Record& record, Originals& originals) const {
  if (PQntuples(result) != 1) return;
  int column = 0;
  for (size_t f = 0; f < columnOf_.size(); ++f) {
    if (columnOf_[f].empty()) continue;
    originals[f] = storedText(result, 0, column);
    const Field& target = field(static_cast<int>(f));
    record[f] = originals[f].isNull ? Variant::null() : pgTextToValue(originals[f].bytes, target.type(), target.name());
    ++column;
  }
}

}  // namespace zp
