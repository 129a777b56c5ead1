/*
 * Keeps one terminal line up to date by returning to its left edge and writing over it. The
 * constructor decides once whether anything is drawn, and update and clear then share drawn_ to
 * know whether a line is showing.
 */
#include "tools/zel/progress.h"

#include <unistd.h>

namespace zeltool {

namespace {
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);
}

ProgressLine::ProgressLine(std::FILE* stream, int64_t total, const char* unit, bool wanted)
    : stream_(stream), active_(wanted && isatty(fileno(stream)) != 0 && total > 0), total_(total), unit_(unit) {}

void ProgressLine::update(int64_t done) {
  if (!active_) return;
  const Clock::time_point now = Clock::now();
  // The first and the final count are drawn without waiting; others within 200 ms are dropped.
  if (drawn_ && now - lastDrawn_ < kRedrawEvery && done < total_) return;
  lastDrawn_ = now;
  drawn_ = true;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  std::fprintf(stream_, "\rzel: %lld/%lld %s, %.0f/s", static_cast<long long>(done),
               static_cast<long long>(total_), unit_, rate);
  // 500 of 2000 done in 10 s is 50/s, so 30 s are left.
  if (rate > 0 && done < total_) {
    std::fprintf(stream_, ", %.0f s left", static_cast<double>(total_ - done) / rate);
  }
  // Erases what a longer earlier line left behind.
  std::fputs("\033[K", stream_);
  std::fflush(stream_);
}

void ProgressLine::clear() {
  if (!active_ || !drawn_) return;
  std::fputs("\r\033[K", stream_);
  std::fflush(stream_);
  drawn_ = false;
}

}  // namespace zeltool
