#include <algorithm>
#include <charconv>
#include <vector>

#include "zelrun/wording/wording_internal.h"
#include "zelrun/wording/yzel.h"

namespace zel {

namespace {

constexpr char kMarkerSign = '%';
constexpr char kLengthSeparator = ',';

std::string_view trimBlanks(std::string_view s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A length entry that is not a non-negative decimal number counts as 0.
size_t readLength(std::string_view entry) {
  entry = trimBlanks(entry);
  size_t length = 0;
  auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), length);
  if (error != std::errc() || end != entry.data() + entry.size()) return 0;
  return length;
}

std::vector<std::string_view> cutPieces(std::string_view values, std::string_view lengths) {
  std::vector<std::string_view> pieces;
  if (lengths.empty()) return pieces;
  size_t offset = 0;
  for (size_t start = 0;;) {
    size_t comma = lengths.find(kLengthSeparator, start);
    size_t take = std::min(readLength(lengths.substr(start, comma - start)), values.size() - offset);
    pieces.push_back(values.substr(offset, take));
    offset += take;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return pieces;
}

// The marker starting at the '%' at position, if any: the longest run of
// the following digits (no leading zero) whose number names one of
// pieceCount pieces. Numbers only grow with more digits, so the run stops
// as soon as it passes pieceCount.
bool markerAt(std::string_view templ, size_t position, size_t pieceCount, FormatMarker& marker) {
  size_t i = position + 1;
  if (i >= templ.size() || !IsDecimalDigit(templ[i]) || templ[i] == '0') return false;
  size_t number = 0;
  bool found = false;
  for (; i < templ.size() && IsDecimalDigit(templ[i]); ++i) {
    number = number * 10 + static_cast<size_t>(templ[i] - '0');
    if (number > pieceCount) break;
    marker = {position, i + 1 - position, number};
    found = true;
  }
  return found;
}

std::vector<FormatMarker> findMarkers(std::string_view templ, size_t pieceCount) {
  std::vector<FormatMarker> markers;
  for (size_t at = templ.find(kMarkerSign); at != std::string_view::npos;) {
    FormatMarker marker;
    bool found = markerAt(templ, at, pieceCount, marker);
    if (found) markers.push_back(marker);
    at = templ.find(kMarkerSign, found ? at + marker.length : at + 1);
  }
  return markers;
}

// Past the limit, the markers of the lower pieces are kept, each piece's
// from left to right: the order in which they are searched for.
void keepWithinLimit(std::vector<FormatMarker>& markers) {
  if (markers.size() <= static_cast<size_t>(kMaxFormatMarkers)) return;
  std::stable_sort(markers.begin(), markers.end(),
                   [](const FormatMarker& a, const FormatMarker& b) { return a.piece < b.piece; });
  markers.resize(kMaxFormatMarkers);
}

}  // namespace

void SortMarkers(std::vector<FormatMarker>& markers) {
  std::sort(markers.begin(), markers.end(),
            [](const FormatMarker& a, const FormatMarker& b) { return a.position < b.position; });
}

std::string FormatStr(std::string_view templ, std::string_view values, std::string_view lengths) {
  std::vector<std::string_view> pieces = cutPieces(values, lengths);
  std::vector<FormatMarker> markers = findMarkers(templ, pieces.size());
  if (markers.empty()) return std::string(templ);
  keepWithinLimit(markers);
  SortMarkers(markers);
  std::string out;
  out.reserve(templ.size() + values.size());
  size_t copied = 0;
  for (const FormatMarker& marker : markers) {
    out.append(templ.substr(copied, marker.position - copied));
    out.append(pieces[marker.piece - 1]);
    copied = marker.position + marker.length;
  }
  out.append(templ.substr(copied));
  return out;
}

}  // namespace zel
