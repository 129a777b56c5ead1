// The boxes a `zel run` shows: each is kept as one JSON entry of the run's
// "dialogs" list, and with --snapshot its picture is written as a numbered PNG.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "zelrun/dialogs/box_observer.h"

namespace zeltool {

class DialogLog : public zel::BoxObserver {
 public:
  // firstBox runs when the first box is shown, before it is logged.
  DialogLog(std::optional<std::string> snapshotDir, std::function<void()> firstBox = nullptr);
  ~DialogLog() override;
  DialogLog(const DialogLog&) = delete;
  DialogLog& operator=(const DialogLog&) = delete;

  void boxShown(zp::Form& form, const zel::BoxReport& report) override;
  void boxAnswered(const zel::BoxReport& report) override;

  // The JSON entries of the boxes shown since the last call, which forgets them.
  std::vector<std::string> takeEntries();
  // The text of the last box shown (GBK), empty before any.
  const std::string& lastText() const { return lastText_; }

 private:
  void saveSnapshot(zp::Form& form);

  std::optional<std::string> snapshotDir_;
  std::function<void()> firstBox_;
  int snapshots_ = 0;
  struct Entry {
    zel::BoxReport report;
    bool answered = false;
  };
  std::vector<Entry> entries_;
  std::string lastText_;
  zel::BoxObserver* previous_;
};

// One "dialogs" entry: {"kind":...,"caption":...,"text":...,"buttons":[...],"answer":...}.
std::string dialogJson(const zel::BoxReport& report, bool answered);

}  // namespace zeltool
