/*
 * Decides whether the records of a query can be written back to a single table, and how each one
 * is found there. analyseQuery() compiles the query under an authorizer that notes what it reads,
 * splits its text into words, and passes both to planWriteBack(). The checks there run from the
 * query's shape to the table's kind to the key, and each reports a refusal as a text, with empty
 * meaning success. Tables with a rowid get it added to the query as a first column; the others
 * need their whole primary key among the selected columns.
 */
#include "platform/data/sqlite_query_analysis.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <utility>

#include "platform/data/data_error.h"
#include "platform/data/dataset.h"
#include "platform/data/sqlite_connection.h"

namespace zp {

namespace {

// Words that make a query's records something other than table records.
constexpr const char* kRecordShapingWords[] = {"DISTINCT", "GROUP", "HAVING", "UNION", "INTERSECT",
                                               "EXCEPT",   "JOIN",  "VALUES"};
// An aggregate folds many records into one even without GROUP BY, as in SELECT max(price) FROM
// item. Only names are compared, so the two-argument max(a, b) is refused as well.
constexpr const char* kAggregateFunctions[] = {"count", "sum", "total", "avg", "min", "max",
                                               "group_concat", "string_agg"};
// The names SQLite gives a table's rowid, in the order they are tried.
constexpr const char* kRowidNames[] = {"rowid", "_rowid_", "oid"};

struct Word {
  std::string upper;
  // withRowid() inserts text at this position, so it refers to the original SQL and not to the
  // list of words.
  size_t end;  // position just after the word
};

bool isWordByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c >= 0x80;
}

// Skips a quoted name or literal, or a comment, starting at text[i].
size_t skipQuotedOrComment(std::string_view text, size_t i) {
  char c = text[i];
  if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
    size_t end = text.find('\n', i);
    return end == std::string_view::npos ? text.size() : end + 1;
  }
  if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
    size_t end = text.find("*/", i + 2);
    return end == std::string_view::npos ? text.size() : end + 2;
  }
  // A doubled quote needs no special care. In 'it''s' the first call stops after the second quote,
  // at position 4, and the quote found there opens a new literal that ends the text at 7.
  char close = c == '[' ? ']' : c;
  size_t end = text.find(close, i + 1);
  return end == std::string_view::npos ? text.size() : end + 1;
}

// The words of the SQL text outside literals, quoted names and comments.
std::vector<Word> sqlWords(std::string_view text) {
  std::vector<Word> words;
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    // A single minus or slash is an operator; only the doubled minus or a slash with a star opens
    // a comment.
    if (c == '\'' || c == '"' || c == '`' || c == '[' || ((c == '-' || c == '/') && i + 1 < text.size() &&
                                                            text[i + 1] == (c == '-' ? '-' : '*'))) {
      i = skipQuotedOrComment(text, i);
    } else if (isWordByte(static_cast<unsigned char>(c))) {
      Word word{"", i};
      while (word.end < text.size() && isWordByte(static_cast<unsigned char>(text[word.end]))) {
        char w = text[word.end++];
        // The text is UTF-8 here (the connection converts the host's GBK), so
        // no byte of a multi-byte character can be taken for an ASCII one.
        word.upper += w >= 'a' && w <= 'z' ? static_cast<char>(w - 'a' + 'A') : w;
      }
      i = word.end;
      words.push_back(std::move(word));
    } else {
      ++i;
    }
  }
  return words;
}

// What the database reports reading while it compiles the query.
struct Access {
  int selects = 0;
  std::set<std::pair<std::string, std::string>> tables;  // schema, table
  bool throughViewOrTrigger = false;
  std::vector<std::string> functions;
};

// The authorizer callback of SQLite. For a read, a is the table and c its schema; for a function
// call, b is the function's name; d names the view or trigger the access comes through. It returns
// SQLITE_OK for everything, so it watches without forbidding.
int recordAccess(void* data, int action, const char* a, const char* b, const char* c, const char* d) {
  auto* access = static_cast<Access*>(data);
  if (d) access->throughViewOrTrigger = true;
  if (action == SQLITE_SELECT) ++access->selects;
  if (action == SQLITE_READ && a) access->tables.insert({c ? c : "", a});
  if (action == SQLITE_FUNCTION && b) access->functions.emplace_back(b);
  return SQLITE_OK;
}

// Raises DataError when the query does not compile, returns no columns or would write. Those are
// failures of the query itself, not reasons for a read-only dataset.
Access compileAndWatch(sqlite3* db, std::string_view sql) {
  Access access;
  sqlite3_set_authorizer(db, recordAccess, &access);
  try {
    SqliteStatement statement(db, sql);
    // The authorizer holds a pointer to the local access, so it is removed on both paths before
    // this method ends. Left in place, the next compile on the connection would write to a dead
    // object.
    sqlite3_set_authorizer(db, nullptr, nullptr);
    if (sqlite3_column_count(statement.handle()) == 0) throw DataError("SQL error: the statement is not a query");
    if (!sqlite3_stmt_readonly(statement.handle())) throw DataError("SQL error: the query would change the database");
  } catch (...) {
    sqlite3_set_authorizer(db, nullptr, nullptr);
    throw;
  }
  return access;
}

struct TableColumn {
  std::string name, type;
  int keyPosition;  // 1.. within the primary key, 0 when not part of it
};

struct TableInfo {
  std::string kind;  // "table", "view", "virtual", "shadow"
  bool withoutRowid = false;
  std::vector<TableColumn> columns;
};

TableInfo tableInfo(sqlite3* db, const std::string& schema, const std::string& table) {
  TableInfo info;
  // The name alone may match tables in several schemas, such as main and temp, so the schema is
  // compared too. When no row matches, kind stays empty and planWriteBack() refuses the table.
  SqliteStatement list(db, "SELECT type, wr FROM pragma_table_list(?1) WHERE schema = ?2");
  list.bindText(1, table);
  list.bindText(2, schema);
  if (list.step()) {
    info.kind = reinterpret_cast<const char*>(sqlite3_column_text(list.handle(), 0));
    info.withoutRowid = sqlite3_column_int(list.handle(), 1) != 0;
  }
  SqliteStatement columns(db, "SELECT name, type, pk FROM pragma_table_info(?1, ?2)");
  columns.bindText(1, table);
  columns.bindText(2, schema);
  while (columns.step()) {
    sqlite3_stmt* s = columns.handle();
    info.columns.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_int(s, 2)});
  }
  return info;
}

bool anyIs(const auto& names, std::string_view name) {
  for (std::string_view candidate : names) {
    if (sameFieldName(candidate, name)) return true;
  }
  return false;
}

// Returns null when each record of the query can stand for one table record. The words catch what
// the authorizer does not report, such as DISTINCT; the access notes catch what no single word
// shows, such as two tables joined by a comma.
const char* shapeReason(const std::vector<Word>& words, const Access& access) {
  if (words.empty() || words.front().upper != "SELECT") return "it is not a plain SELECT";
  for (const Word& word : words) {
    if (anyIs(kRecordShapingWords, word.upper)) return "it groups, joins or combines records";
  }
  if (access.selects != 1) return "it holds a subquery";
  if (access.throughViewOrTrigger) return "it reads a view";
  if (access.tables.size() != 1) return "it does not read exactly one table";
  for (const std::string& function : access.functions) {
    if (anyIs(kAggregateFunctions, function)) return "it aggregates records";
  }
  return nullptr;
}

// Maps each result column to the table column it comes from; a column that
// comes from elsewhere, or repeats an earlier one, is not written.
void mapColumns(sqlite3_stmt* stmt, int firstField, WriteBackPlan& plan) {
  int fields = sqlite3_column_count(stmt) - firstField;
  plan.columnOf.assign(static_cast<size_t>(fields), {});
  for (int f = 0; f < fields; ++f) {
    const char* schema = sqlite3_column_database_name(stmt, f + firstField);
    const char* table = sqlite3_column_table_name(stmt, f + firstField);
    const char* origin = sqlite3_column_origin_name(stmt, f + firstField);
    if (!schema || !table || !origin || plan.database != schema || plan.table != table) continue;
    // In SELECT name, name only the first field is mapped, so that one update never sets the same
    // column twice.
    if (anyIs(plan.columnOf, origin)) continue;
    plan.columnOf[static_cast<size_t>(f)] = origin;
  }
}

int fieldWriting(const WriteBackPlan& plan, std::string_view column) {
  for (size_t f = 0; f < plan.columnOf.size(); ++f) {
    // Fields without a column have an empty entry, which is skipped. The result is -1 when the
    // query does not select the column.
    if (!plan.columnOf[f].empty() && sameFieldName(plan.columnOf[f], column)) return static_cast<int>(f);
  }
  return -1;
}

// The caller's query with the rowid as its first column.
std::string withRowid(std::string_view sql, const std::vector<Word>& words, const std::string& rowidName) {
  // The rowid goes after SELECT, or after ALL when that follows: SELECT ALL name FROM item becomes
  // SELECT ALL rowid, name FROM item. shapeReason() has made sure that there is a first word.
  size_t insertAt = words.size() > 1 && words[1].upper == "ALL" ? words[1].end : words[0].end;
  return std::string(sql.substr(0, insertAt)) + " " + rowidName + "," + std::string(sql.substr(insertAt));
}

std::string keyByRowid(sqlite3* db, std::string_view sql, const std::vector<Word>& words, const TableInfo& info,
                       QueryAnalysis& analysis) {
  WriteBackPlan& plan = analysis.plan;
  std::vector<std::string> names;
  for (const TableColumn& column : info.columns) names.push_back(column.name);
  for (const char* candidate : kRowidNames) {
    // A column of the same name hides the real rowid. A table with its own column rowid is
    // therefore keyed by _rowid_.
    if (!anyIs(names, candidate)) {
      plan.rowidName = candidate;
      break;
    }
  }
  if (plan.rowidName.empty()) return "every name of its rowid is a column name";
  std::string keyed = withRowid(sql, words, plan.rowidName);
  sqlite3_stmt* stmt = nullptr;
  // The extended query may fail to compile although the original did: with the same table listed
  // twice, the bare rowid cannot be resolved. The query is then read-only rather than an error.
  if (sqlite3_prepare_v2(db, keyed.c_str(), -1, &stmt, nullptr) != SQLITE_OK || stmt == nullptr) {
    sqlite3_finalize(stmt);
    return "its records cannot be keyed by rowid";
  }
  const char* table = sqlite3_column_table_name(stmt, 0);
  // The name belongs to the statement, so it is compared before the statement is finalised.
  bool keyFromTable = table && plan.table == table;
  // Mapping starts at 1 to leave out the added rowid, so columnOf is indexed by field and not by
  // result column.
  mapColumns(stmt, 1, plan);
  sqlite3_finalize(stmt);
  if (!keyFromTable) return "its records cannot be keyed by rowid";
  plan.keyedByRowid = true;
  int keyColumns = 0;
  const TableColumn* integerKey = nullptr;
  for (const TableColumn& column : info.columns) {
    if (column.keyPosition > 0) {
      ++keyColumns;
      integerKey = &column;
    }
  }
  // A single key column declared INTEGER is another name for the rowid, unlike one declared INT.
  // The field that selects it is noted so that an edit of the key can update the rowid kept for
  // the record; it is -1 when not selected.
  if (keyColumns == 1 && sameFieldName(integerKey->type, "INTEGER")) {
    plan.rowidAliasField = fieldWriting(plan, integerKey->name);
  }
  analysis.loadSql = std::move(keyed);
  return {};
}

std::string keyByPrimaryKey(sqlite3* db, std::string_view sql, const TableInfo& info, QueryAnalysis& analysis) {
  SqliteStatement statement(db, sql);
  mapColumns(statement.handle(), 0, analysis.plan);
  std::vector<const TableColumn*> key;
  for (const TableColumn& column : info.columns) {
    if (column.keyPosition > 0) key.push_back(&column);
  }
  // The columns come in table order, while the key has its own: PRIMARY KEY (b, a) must give b
  // first. SqliteDataset::keyOf() builds its values in the order of keyFields.
  std::sort(key.begin(), key.end(), [](auto* a, auto* b) { return a->keyPosition < b->keyPosition; });
  for (const TableColumn* column : key) {
    int field = fieldWriting(analysis.plan, column->name);
    // One missing key column is enough to refuse, since the rest of the key might match several
    // records.
    if (field < 0) return "it does not select the primary key column '" + column->name + "'";
    analysis.plan.keyFields.push_back(field);
  }
  return key.empty() ? "its table has no key" : std::string();
}

std::string planWriteBack(sqlite3* db, std::string_view sql, const std::vector<Word>& words, const Access& access,
                          QueryAnalysis& analysis) {
  // This check comes first because the lines below take the first entry of access.tables, which
  // must then hold exactly one.
  if (const char* reason = shapeReason(words, access)) return reason;
  WriteBackPlan& plan = analysis.plan;
  plan.database = access.tables.begin()->first;
  plan.table = access.tables.begin()->second;
  // A query that reads no column of its table is told no schema.
  if (plan.database.empty()) return "it reads no column of table '" + plan.table + "'";
  TableInfo info = tableInfo(db, plan.database, plan.table);
  // Views, virtual tables and shadow tables are refused by their kind; names starting with sqlite_
  // are reserved for SQLite's internal tables.
  if (info.kind != "table" || plan.table.starts_with("sqlite_")) return "'" + plan.table + "' is not a plain table";
  if (sqlite3_db_readonly(db, plan.database.c_str()) == 1) return "the database is read-only";
  std::string reason = info.withoutRowid ? keyByPrimaryKey(db, sql, info, analysis)
                                         : keyByRowid(db, sql, words, info, analysis);
  if (!reason.empty()) return reason;
  // A key alone is not enough: at least one field must have a column to write to.
  for (const std::string& column : plan.columnOf) {
    if (!column.empty()) return {};
  }
  return "none of its columns comes from table '" + plan.table + "'";
}

}  // namespace

QueryAnalysis analyseQuery(sqlite3* db, std::string_view sql) {
  QueryAnalysis analysis;
  analysis.loadSql = std::string(sql);
  Access access = compileAndWatch(db, sql);
  std::string reason = planWriteBack(db, sql, sqlWords(sql), access, analysis);
  analysis.writable = reason.empty();
  // A refusal can come after the plan was partly filled and the rowid added to loadSql. Both are
  // put back, or the dataset would show the rowid as a field of its own.
  if (!analysis.writable) {
    analysis.readOnlyReason = "the query cannot be written back: " + reason;
    analysis.loadSql = std::string(sql);
    analysis.plan = WriteBackPlan();
  }
  return analysis;
}

// Doubling each quote inside keeps the name in one piece: a"b becomes "a""b".
std::string quoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace zp
