// TNotifyStringList: a list of text lines that tells its owner after every
// change (the toolkit's string list with its change event).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/sys/export.h"
#include "platform/sys/string_list.h"

namespace rpt {

class ZEL_EXPORT TNotifyStringList {
 public:
  int Count() const { return FLines.count(); }
  const std::string& operator[](int index) const { return FLines[index]; }
  const zp::StringList& Lines() const { return FLines; }
  void Add(std::string line) { FLines.add(std::move(line)); Changed(); }
  void Clear() { FLines.clear(); Changed(); }
  void Assign(const zp::StringList& lines) { FLines = lines; Changed(); }
  // Lines separated by LF, CR LF or CR.
  void SetText(std::string_view text) { FLines.setText(text); Changed(); }
  std::string Text() const { return FLines.text(); }

  std::function<void()> OnChange;

 private:
  void Changed() {
    if (OnChange) OnChange();
  }
  zp::StringList FLines;
};

}  // namespace rpt
