// zel check: reads scripts without running them and reports what would most
// likely go wrong for the person who wrote them.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zeltool {

struct CheckSettings {
  int32_t mode = 0;
  bool thread = false;
  std::set<std::string> registeredNames;  // upper-cased: --var and --field names
};

struct CheckFinding {
  int32_t line = 0;
  std::string message;  // GBK, like the script
};

// The findings for one GBK script, in line order.
std::vector<CheckFinding> checkScript(std::string_view script, const CheckSettings& settings);

// The known word nearest to an unknown one (a likely misspelling), or "".
std::string nearestWord(std::string_view upperWord, int32_t mode);

}  // namespace zeltool
