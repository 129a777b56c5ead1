/*
 * Checks that temporary files are created empty, with distinct names and owner-only access, in the
 * folder TMPDIR names. The fixture changes TMPDIR for the whole process, so each test works in its
 * own folder and the old value is put back afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "zelrun/wording/yzel.h"

namespace {

namespace fs = std::filesystem;

// Points TMPDIR at a fresh folder for one test and restores it after.
class TemporaryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty optional records that the variable was unset, which TearDown restores differently
    // from an empty value.
    if (const char* old = std::getenv("TMPDIR")) saved_ = old;
    // The parent folder has to be found before TMPDIR is changed, because temp_directory_path
    // reads that variable.
    std::string pattern = (fs::temp_directory_path() / "yzel_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    setenv("TMPDIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_) setenv("TMPDIR", saved_->c_str(), 1);
    else unsetenv("TMPDIR");
    fs::remove_all(folder_);
  }
  std::optional<std::string> saved_;
  fs::path folder_;
};

TEST_F(TemporaryFolder, CreatesNewEmptyPrivateFiles) {
  std::string first = zel::GetTemporaryFileName();
  std::string second = zel::GetTemporaryFileName();
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    fs::path path(name);
    EXPECT_EQ(path.parent_path(), folder_);
    EXPECT_EQ(path.filename().string().rfind("jpg", 0), 0u) << name;
    EXPECT_EQ(path.extension(), ".tmp");
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    struct stat info {};
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
  }
}

TEST_F(TemporaryFolder, TrailingSlashesAndUnusableFolders) {
  setenv("TMPDIR", (folder_.string() + "//").c_str(), 1);
  EXPECT_EQ(fs::path(zel::GetTemporaryFileName()).parent_path(), folder_);
  setenv("TMPDIR", (folder_ / "missing").c_str(), 1);
  // An unusable folder yields an empty name, with no fallback to /tmp.
  EXPECT_EQ(zel::GetTemporaryFileName(), "");
}

TEST_F(TemporaryFolder, FallsBackToTmpWithoutTmpdir) {
  unsetenv("TMPDIR");
  std::string name = zel::GetTemporaryFileName();
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(fs::path(name).parent_path(), "/tmp");
  // This file lies outside folder_, so TearDown would leave it behind.
  fs::remove(name);
}

}  // namespace
