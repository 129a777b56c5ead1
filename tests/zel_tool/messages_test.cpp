// What zel tells a person beside the results: fields named by their column,
// hints for results that puzzle people.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/data/sqlite_connection.h"
#include "tests/zel_tool/zel_runner.h"

namespace {

using zeltest::u8;
using zeltest::zel;

// Runs the zel tool on small script files and compares the text it prints, errors and hints
// included, with the exact wording expected. Each test starts with a folder of its own holding a
// SQLite table t, whose columns are id and amount. withDataset turns a field option and a script
// into the arguments of a run over that table, and remembers the script file so that TearDown can
// delete it. The folder goes last, because rmdir removes only an empty one.
class ZelMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/zel_messages_XXXXXX";
    dir_ = mkdtemp(dir);
    db_ = dir_ + "/t.db";
    auto db = zp::SqliteConnection::open(db_, zp::SqliteConnection::OpenMode::CreateIfMissing);
    db->execute("CREATE TABLE t(id INTEGER PRIMARY KEY, amount REAL); INSERT INTO t(amount) VALUES (1.5), (2);");
  }
  void TearDown() override {
    for (const std::string& f : files_) unlink(f.c_str());
    unlink(db_.c_str());
    rmdir(dir_.c_str());
  }

  std::string withDataset(const std::string& fieldOption, const std::string& script) {
    const std::string file = zeltest::tempFile(script);
    files_.push_back(file);
    // The query is in single quotes because zel() hands the line to a shell, which would otherwise
    // split it at the spaces and expand the star.
    return "run --db d=sqlite:" + db_ + " --dataset 'SELECT * FROM t' " + fieldOption + " " + file;
  }

  std::string dir_, db_;
  std::vector<std::string> files_;
};

TEST_F(ZelMessages, FieldScriptNamesAreUpperCasedAsScriptsAre) {
  // The option gives the name in lower case and the script uses upper case. The first row holds
  // 1.5, so AMOUNT * 2 prints 3.
  zeltest::Result out = zel(withDataset("--field amount=amount@0", "AMOUNT * 2"));
  EXPECT_EQ(out.out, "3\n");
  EXPECT_EQ(out.status, 0);
}

TEST_F(ZelMessages, AFieldTheDatasetLacksIsNamed) {
  // The column is spelled amout here, which t does not have. Passing true merges stderr into the
  // text that is compared.
  zeltest::Result missing = zel(withDataset("--field AMT=amout@0", "AMT"), true);
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "zel: --field AMT=amout@0: dataset 0 has no field amout (its fields: id, amount)\n");

  zeltest::Result noDataset = zel(withDataset("--field AMT=amount@1", "AMT"), true);
  EXPECT_EQ(noDataset.status, 2);
  EXPECT_NE(noDataset.out.find("there is no dataset 1"), std::string::npos) << noDataset.out;
}

TEST_F(ZelMessages, HintsNameTheOpenBlockAndTheNameWithoutValue) {
  const std::string open = zeltest::tempFile("X = 1\nIF X > 0 THEN\n  Y = 2\n");
  zeltest::Result block = zel("run " + open, true);
  EXPECT_EQ(block.status, 1);
  EXPECT_EQ(block.out, u8(u8"第6行，缺ENDIF语句！\nzel: hint: line 2: IF 没有对应的 ENDIF\n"));

  const std::string bare = zeltest::tempFile("foo\n");
  zeltest::Result noValue = zel("run " + bare, true);
  EXPECT_EQ(noValue.status, 0);
  // The leading line break is the empty result; the hint follows it, and the status stays 0.
  EXPECT_EQ(noValue.out, u8(u8"\nzel: hint: line 1: FOO 使用前没有赋值，也没有登记\n"));
  // A registered name has its value: no hint, and JSON output never carries hints.
  EXPECT_EQ(zel("run --var FOO=1 " + bare, true).out, "1\n");
  EXPECT_EQ(zel("run --json " + bare, true).out, "{\"ret\":0,\"kind\":-1,\"text\":\"\",\"value\":null}\n");
  unlink(open.c_str());
  unlink(bare.c_str());
}

}  // namespace
