// SQLite keeps its texts in UTF-8, as every other program reading the file
// expects; the layer hands the libraries GBK and takes GBK from them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>

#include "platform/data/database_aliases.h"
#include "platform/data/dataset.h"

namespace {

std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string storedName(sqlite3* db, int id) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM goods WHERE id = ?", -1, &stmt, nullptr);
  sqlite3_bind_int(stmt, 1, id);
  std::string name;
  if (sqlite3_step(stmt) == SQLITE_ROW) name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  return name;
}

TEST(SqliteTextEncoding, ReadsAndWritesUtf8AsGbk) {
  char path[] = "/tmp/zel_encoding_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path, &db), SQLITE_OK);
  const std::string create = u8(u8"CREATE TABLE goods(id INTEGER PRIMARY KEY, name TEXT, 单位 TEXT);"
                                 u8"INSERT INTO goods(name, 单位) VALUES ('螺栓', '个');");
  ASSERT_EQ(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);

  {
    // The query, the column name and the value all arrive in GBK.
    std::unique_ptr<zp::Dataset> ds =
        zp::openQuery(std::string("sqlite:") + path, "SELECT id, name, 单位 FROM goods WHERE name = '螺栓'");
    ds->first();
    ASSERT_FALSE(ds->eof());
    EXPECT_EQ(ds->fieldByName("name").asString(), "螺栓");
    EXPECT_EQ(ds->fieldByName("单位").asString(), "个");
    ds->edit();
    ds->fieldByName("name").setString("垫圈");
    ds->post();
  }
  EXPECT_EQ(storedName(db, 1), u8(u8"垫圈"));  // stored as UTF-8

  auto connection = zp::openConnection(std::string("sqlite:") + path);
  connection->execute("INSERT INTO goods(name) VALUES (?)", {zp::Variant::string("螺母")});
  EXPECT_EQ(storedName(db, 2), u8(u8"螺母"));
  sqlite3_close(db);
  unlink(path);
}

}  // namespace
