// getAnyArray: runs one SQL query on a named database and hands back all
// its rows as one flat array of variants, with the numbers of rows and
// columns.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sys/any_array.h"
#include "platform/sys/export.h"

namespace rpt {

// databaseName: an alias of zp::databaseAliases() or a connection string
// ("sqlite:PATH"). sqlText is run as it stands.
//
// The result is row-major: the cell of row r and column c (both from 0) is
// element r * columnCount + c; columns follow the query's result columns.
// Cells by the column's field type:
//   date, time, date-time     its display text (zp::dateToText, timeToText,
//                             dateTimeToText)
//   string                    the text without leading and trailing blanks
//                             and control characters; Null when nothing is left
//   memo, blob, graphic       a byte array of the content; Null when empty
//   any other type            the native value (integers, reals, currency,
//                             booleans)
// and Null for every null value.
//
// When the database cannot tell how many rows a query returns, the rows are
// counted first: an aggregate query without grouping ("COUNT(*)", " SUM(",
// " MAX(", " MIN(", " AVG(" and no " GROUP ") is taken to return one row;
// otherwise "SELECT COUNT(*)" is run over the query's text from " FROM " up
// to " ORDER " (the grouping kept: one row per group), the words found in
// an upper-case copy with line breaks and tabs read as blanks, and the text
// itself taken from the caller's SQL so literals keep their case. A query
// without " FROM " is expected to return one row. Rows beyond the count
// (the data changed meanwhile) are appended; fewer rows shrink the array,
// except that an aggregate query returning no row gives one row of Nulls
// with a row count of 0.
//
// Early ends, where columnCount is left as it was: a counting query that
// returns no row for a query that is not aggregate (rowCount -1), or a
// count of 0 (rowCount 0). Every failure (bad SQL, a database that cannot
// be opened, a value that does not convert) is caught: the result is empty
// and both counts keep the last values stored in them (rowCount is -1 from
// the moment the query is open on a database that gives no count, and the
// number of rows read so far once reading began). Nothing is thrown.
ZEL_EXPORT zp::AnyArray getAnyArray(const std::string& databaseName, const std::string& sqlText, int32_t& rowCount,
                         int32_t& columnCount);

}  // namespace rpt
