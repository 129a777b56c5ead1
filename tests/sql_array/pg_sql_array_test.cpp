// getAnyArray on a server database: the same cells as on the embedded one.
#include <gtest/gtest.h>

#include "platform/data/connection.h"
#include "platform/data/database_aliases.h"
#include "platform/data/date_text.h"
#include "platform/sys/format_settings.h"
#include "rptframe/definitions/sql_array.h"
#include "tests/platform_data/pg_server.h"
#include "tests/platform_data/test_dates.h"

namespace {

using zp::Variant;

Variant bytes(std::string_view s) { return Variant::bytes(zp::ByteArray(s.begin(), s.end())); }

// The server is declared first and so outlives the connection opened on it. Its table mixes
// filled, blank, empty and NULL values to show how each arrives.
TEST(PgSqlArray, RowsArriveAsOnTheEmbeddedDatabase) {
  zptest::PgServer server;
  ZP_REQUIRE_PG(server);
  // The expected date is a display text, so both sides must start from the default format
  // settings.
  zp::resetFormatSettings();
  auto db = zp::openConnectionString(server.connectionString());
  db->execute("CREATE TABLE sales (id INTEGER PRIMARY KEY, region TEXT, name VARCHAR(20), amount DOUBLE PRECISION,"
              " sold DATE, pic BYTEA, paid BOOLEAN)");
  db->execute("INSERT INTO sales VALUES (1, '北', 'abc', 10, '2024-03-05', '\\x0102', TRUE),"
              " (2, '北', '   ', 20, NULL, NULL, FALSE), (3, '南', ' x ', 30, NULL, '\\x', NULL)");
  zp::databaseAliases().define("books", server.connectionString());
  // -7 is a marker: a count that still holds it after a call was not written.
  int32_t rows = -7, columns = -7;
  zp::AnyArray cells = rpt::getAnyArray("books", "SELECT id, name, amount, sold, pic, paid FROM sales ORDER BY id",
                                        rows, columns);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(columns, 6);
  // Three rows of six columns, row after row. The blank name in row 2 and the zero-length bytes in
  // row 3 become Null, and ' x ' loses its spaces.
  const zp::AnyArray expected = {
      Variant::integer(1), Variant::string("abc"), Variant::real(10), Variant::string(zp::dateTimeDisplayText(zp::FieldType::Date, zptest::dateOf(2024, 3, 5))),
      bytes("\x01\x02"), Variant::boolean(true),
      Variant::integer(2), Variant::null(), Variant::real(20), Variant::null(), Variant::null(),
      Variant::boolean(false),
      Variant::integer(3), Variant::string("x"), Variant::real(30), Variant::null(), Variant::null(), Variant::null(),
  };
  // The loop indexes both arrays by the same i, so their sizes must agree first.
  ASSERT_EQ(cells.size(), expected.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i], expected[i]) << "cell " << i << ": type " << static_cast<int>(cells[i].type()) << " "
                                     << (cells[i].isText() ? cells[i].asString() : std::string());
  }
  cells = rpt::getAnyArray("books", "SELECT region, SUM(amount) FROM sales GROUP BY region ORDER BY region", rows,
                           columns);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cells, (zp::AnyArray{Variant::string("北"), Variant::real(30), Variant::string("南"), Variant::real(30)}));
  // A statement that fails leaves the row count as it was.
  rows = columns = -7;
  EXPECT_TRUE(rpt::getAnyArray("books", "SELEKT 1", rows, columns).empty());
  EXPECT_EQ(rows, -7);
  // A DELETE gives an empty array and is not carried out: the count below still finds all 3 rows.
  EXPECT_TRUE(rpt::getAnyArray("books", "DELETE FROM sales", rows, columns).empty());
  EXPECT_EQ(db->openCursor("SELECT count(*) FROM sales")->value(0), Variant::int64(3));
  // The alias is registered outside this test's objects, so it is taken back before the server
  // goes.
  zp::databaseAliases().remove("books");
}

}  // namespace
