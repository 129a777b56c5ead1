// Every rule that can be reduced has its action, except those whose left
// side carries no value anyone reads.
#include <gtest/gtest.h>

#include <set>

#include "zelrun/semantics/actions.h"

namespace {

TEST(ActionTable, OnlyTheseRulesHaveNoAction) {
  // program rules, the empty statement and the dataset-field assignments
  // (their tokens are never produced).
  const std::set<int> expected = {1, 2, 3, 26, 27, 28, 29, 30, 31, 32, 33};
  std::set<int> missing;
  const auto& table = zel::actionTable();
  for (int rule = 1; rule < static_cast<int>(table.size()); ++rule) {
    if (table[static_cast<size_t>(rule)] == nullptr) missing.insert(rule);
  }
  EXPECT_EQ(missing, expected);
}

}  // namespace
