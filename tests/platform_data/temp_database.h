// A database file of its own for one test, removed afterwards.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/sqlite_connection.h"

namespace zptest {

class TempDatabase {
 public:
  TempDatabase() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, and the counter separates
    // databases within one process.
    path_ = std::filesystem::temp_directory_path() /
            ("zp_data_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".db");
    // Clears a file left behind by an earlier process that had the same id.
    std::filesystem::remove(path_);
    connection_ = zp::SqliteConnection::open(path(), zp::SqliteConnection::OpenMode::CreateIfMissing);
  }
  ~TempDatabase() {
    // The connection is released before its file is deleted. Anyone still holding a pointer from
    // connection() would keep it open.
    connection_.reset();
    std::filesystem::remove(path_);
  }

  std::string path() const { return path_.string(); }
  std::string connectionString() const { return "sqlite:" + path(); }
  zp::SqliteConnection& db() { return *connection_; }
  std::shared_ptr<zp::SqliteConnection> connection() { return connection_; }

 private:
  std::filesystem::path path_;
  std::shared_ptr<zp::SqliteConnection> connection_;
};

}  // namespace zptest
