// Whether the records of an SQLite query can be written back, and how.
// A query is written back only when each of its records is exactly one
// record of one table: a single SELECT of one plain table (no view, join,
// subquery, grouping, DISTINCT, aggregate or compound), on a database that
// is not read-only, keyed by the table's rowid or, for a table without
// one, by its primary key, which the query must then select. Anything else
// is read-only, with the reason kept for messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"

struct sqlite3;

namespace zp {

struct ZEL_EXPORT WriteBackPlan {
  std::string database;                // schema name ("main", or an attached one)
  std::string table;
  bool keyedByRowid = false;           // else by keyFields
  std::string rowidName;               // "rowid", "_rowid_" or "oid": the one no column shadows
  int rowidAliasField = -1;            // the field that is the table's INTEGER PRIMARY KEY, or -1
  std::vector<int> keyFields;          // the fields of the primary key, in key order
  std::vector<std::string> columnOf;   // per field: the table column it writes; empty: none
};

struct ZEL_EXPORT QueryAnalysis {
  // The SQL to load the records with: the caller's, with the rowid put in
  // front of the selected columns when the plan is keyed by it.
  std::string loadSql;
  bool writable = false;
  WriteBackPlan plan;
  std::string readOnlyReason;          // why not, when not writable
};

// DataError when sql does not compile, is not a query, or would change the
// database.
ZEL_EXPORT QueryAnalysis analyseQuery(sqlite3* db, std::string_view sql);

// An identifier quoted for SQL text ("a""b").
ZEL_EXPORT std::string quoteIdentifier(std::string_view name);

}  // namespace zp
