// StoredProperties: the published properties a stored form writes for a
// control, as name and text, in the order written. A property whose value
// equals its declared stored default is left out, so it reads back as
// whatever the constructor gives it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sys/export.h"

namespace rpt {

class ZEL_EXPORT StoredProperties {
 public:
  void Write(std::string name, std::string value) { FEntries.emplace_back(std::move(name), std::move(value)); }
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  // The stored text of a property, or nullptr when it was left out.
  const std::string* Find(std::string_view name) const {
    for (const auto& [n, v] : FEntries)
      if (n == name) return &v;
    return nullptr;
  }
  const std::vector<std::pair<std::string, std::string>>& Entries() const { return FEntries; }

 private:
  std::vector<std::pair<std::string, std::string>> FEntries;
};

inline std::string StoredBool(bool b) { return b ? "True" : "False"; }

}  // namespace rpt
