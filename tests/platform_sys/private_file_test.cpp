// overwritePrivateFile: writes only into the regular file it was given, never
// through a link planted under that name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/sys/private_file.h"

namespace {

namespace fs = std::filesystem;

// Reads raw bytes without skipping white space; a file that can't be opened gives an empty string.
std::string contentOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PrivateFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("private_file_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    std::ofstream(dir_ / "victim") << "precious";
    // Longer than the four bytes written later, so a missing truncation would leave a visible
    // tail.
    std::ofstream(dir_ / "mine") << "old content that is longer";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  const std::vector<uint8_t> bytes_{'j', 'p', 'e', 'g'};
};

TEST_F(PrivateFile, ReplacesTheContentOfItsOwnFile) {
  zp::overwritePrivateFile((dir_ / "mine").string(), bytes_);
  EXPECT_EQ(contentOf(dir_ / "mine"), "jpeg");
}

TEST_F(PrivateFile, RefusesLinksAndMissingFiles) {
  fs::create_symlink(dir_ / "victim", dir_ / "symlink");
  // A hard link is a regular file itself, so a check for symbolic links alone would let it
  // through.
  fs::create_hard_link(dir_ / "victim", dir_ / "hardlink");
  fs::create_directory(dir_ / "folder");
  for (const char* name : {"symlink", "hardlink", "missing", "folder"}) {
    EXPECT_THROW(zp::overwritePrivateFile((dir_ / name).string(), bytes_), std::system_error) << name;
  }
  // Both links lead to this content, so one look proves that neither refused call wrote before it
  // threw.
  EXPECT_EQ(contentOf(dir_ / "victim"), "precious");
  EXPECT_FALSE(fs::exists(dir_ / "missing")) << "nothing is created";
}

}  // namespace
