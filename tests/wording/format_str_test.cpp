#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zelrun/wording/wording_internal.h"
#include "zelrun/wording/yzel.h"

namespace {

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(FormatStr, SubstitutesMarkersByPosition) {
  struct Case {
    const char* templ;
    const char* values;
    const char* lengths;
    const char* result;
  } cases[] = {
      {"Dear %1, you owe %2 (%1)", "AliceUSD5", "5,4", "Dear Alice, you owe USD5 (Alice)"},
      {"%2%1 and %3", "ab", "1,1", "ba and %3"},        // no piece 3: the marker stays
      {"no markers", "x", "1", "no markers"},
      {"%1", "x", "", "%1"},                            // no pieces at all
      {"%1%2", "%2x", "2,1", "%2x"},                    // inserted pieces are not searched
      {"[%1][%2]", "ab", "5,4", "[ab][]"},              // values run out
      {"[%1][%2]", "abc", "x,2", "[][ab]"},             // a malformed length is an empty piece
      {"%01 %0 %% %1", "v", "1", "%01 %0 %% v"},        // leading zero, %0 and %% are no markers
      {"%10", "123456789", "1,1,1,1,1,1,1,1,1", "10"},  // nine values: %1 followed by 0
      {"%1", "", "0", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(zel::FormatStr(c.templ, c.values, c.lengths), c.result) << c.templ;
}

TEST(FormatStr, MarkersOfTwoDigitsNameTheirOwnPiece) {
  const std::string values = "abcdefghijkl";
  const std::string lengths = "1,1,1,1,1,1,1,1,1,1,1,1";
  EXPECT_EQ(zel::FormatStr("%10-%1-%12-%13-%120", values, lengths), "j-a-l-a3-l0");
}

// Piece 1's markers are recorded first, then piece 2's, until 50 are.
TEST(FormatStr, ReplacesAtMostFiftyMarkersLowestPiecesFirst) {
  EXPECT_EQ(zel::FormatStr(repeat("%1", 51), "A", "1"), repeat("A", 50) + "%1");
  EXPECT_EQ(zel::FormatStr(repeat("%2", 30) + repeat("%1", 30), "AB", "1,1"),
            repeat("B", 20) + repeat("%2", 10) + repeat("A", 30));
}

TEST(FormatStr, SortMarkersOrdersByPosition) {
  std::vector<zel::FormatMarker> markers = {{9, 2, 1}, {0, 2, 2}, {4, 3, 10}, {2, 2, 1}};
  zel::SortMarkers(markers);
  std::vector<size_t> positions;
  for (const auto& m : markers) positions.push_back(m.position);
  EXPECT_EQ(positions, (std::vector<size_t>{0, 2, 4, 9}));
  EXPECT_EQ(markers[2].piece, 10u);
}

}  // namespace
