/*
 * Records the dialog boxes a script shows and turns them into JSON, with an optional PNG snapshot
 * of each. A DialogLog registers itself as the box observer while it lives: boxShown appends an
 * entry, boxAnswered completes it, and takeEntries hands the entries over and empties the log.
 */
#include "tools/zel/dialog_log.h"

#include <filesystem>
#include <utility>

#include "platform/sys/gbk.h"
#include "tools/common/json_text.h"
#include "tools/zel/console.h"
#include "tools/zel/options.h"
#include "tools/zel/tool_gui.h"

namespace zeltool {

namespace {

using tooljson::appendJsonString;

// Snapshot files are numbered with at least this many digits.
constexpr size_t kSnapshotDigits = 3;

// ORDER BOXKIND: Message, Input, Status.
const char* const kKindNames[] = {"message", "input", "status"};

// Conversion comes before escaping: the second byte of a GBK character can equal a backslash,
// which escaping would split.
void appendText(std::string& out, const std::string& gbk) { appendJsonString(out, zp::gbkToUtf8(gbk)); }

std::string snapshotName(int number) {
  // Zeros pad short numbers and longer ones stay whole: 7 gives box-007.png, 1234 gives
  // box-1234.png.
  std::string digits = std::to_string(number);
  if (digits.size() < kSnapshotDigits) digits.insert(0, kSnapshotDigits - digits.size(), '0');
  return "box-" + digits + ".png";
}

}  // namespace

std::string dialogJson(const zel::BoxReport& report, bool answered) {
  std::string out = "{\"kind\":\"";
  out += kKindNames[static_cast<size_t>(report.kind)];
  out += "\",\"caption\":";
  appendText(out, report.caption);
  out += ",\"text\":";
  appendText(out, report.text);
  out += ",\"buttons\":[";
  for (size_t i = 0; i < report.buttons.size(); ++i) {
    if (i > 0) out += ',';
    appendText(out, report.buttons[i]);
  }
  out += "],\"answer\":";
  // An input box answered without entered text falls through to null, while an empty entry is
  // written as "".
  if (answered && report.kind == zel::BoxKind::Input && report.entered) {
    appendText(out, *report.entered);
  } else if (answered && report.kind == zel::BoxKind::Message && report.pressed > 0) {
    out += std::to_string(report.pressed);
  } else {
    out += "null";
  }
  out += '}';
  return out;
}

DialogLog::DialogLog(std::optional<std::string> snapshotDir, std::function<void()> firstBox)
    : snapshotDir_(std::move(snapshotDir)), firstBox_(std::move(firstBox)), previous_(zel::setBoxObserver(this)) {
  if (!snapshotDir_) return;
  std::error_code error;
  // The error code keeps this call from throwing; an existing folder is fine, so the test below
  // decides.
  std::filesystem::create_directories(*snapshotDir_, error);
  if (!std::filesystem::is_directory(*snapshotDir_)) {
    throw UsageError("--snapshot " + *snapshotDir_ + ": cannot make a folder there" +
                     (error ? " (" + error.message() + ")" : std::string()));
  }
}

// Restoring the saved observer means nested logs must be destroyed in reverse order of creation.
DialogLog::~DialogLog() { zel::setBoxObserver(previous_); }

void DialogLog::boxShown(zp::Form& form, const zel::BoxReport& report) {
  // The callback is emptied before it runs, so a box shown from inside it cannot start it again.
  if (firstBox_) std::exchange(firstBox_, nullptr)();
  entries_.push_back({report, false});
  lastText_ = report.text;
  if (snapshotDir_) saveSnapshot(form);
}

// A modal box is answered after it was shown: the latest unanswered entry of its kind.
void DialogLog::boxAnswered(const zel::BoxReport& report) {
  // With two message boxes open, the first answer goes to the later one and the next answer to the
  // earlier one.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (!it->answered && it->report.kind == report.kind) {
      *it = {report, true};
      return;
    }
  }
}

void DialogLog::saveSnapshot(zp::Form& form) {
  // The counter rises even when saving fails, so numbers match the order of boxes shown.
  const std::string path = (std::filesystem::path(*snapshotDir_) / snapshotName(++snapshots_)).string();
  std::string why;
  if (!toolGui().saveSnapshot(form, path, &why)) {
    writeErrLine("zel: cannot write the snapshot " + path + ": " + why);
  }
}

std::vector<std::string> DialogLog::takeEntries() {
  std::vector<std::string> json;
  for (const Entry& e : entries_) json.push_back(dialogJson(e.report, e.answered));
  // Snapshot numbering carries on after this; a box still unanswered has gone out with a null
  // answer.
  entries_.clear();
  return json;
}

}  // namespace zeltool
