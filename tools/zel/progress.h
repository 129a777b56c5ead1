// A one-line progress report on a terminal: items done of a total, the rate
// and the time left, redrawn at most a few times a second. Silent when the
// stream is not a terminal, so logs and pipes stay clean.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace zeltool {

class ProgressLine {
 public:
  // wanted: false when something else writes to the same terminal meanwhile.
  ProgressLine(std::FILE* stream, int64_t total, const char* unit, bool wanted = true);
  ~ProgressLine() { clear(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void update(int64_t done);
  // Removes the line, so other output starts at the left edge.
  void clear();

 private:
  using Clock = std::chrono::steady_clock;
  std::FILE* stream_;
  bool active_;
  int64_t total_;
  const char* unit_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastDrawn_{};
  bool drawn_ = false;
};

}  // namespace zeltool
