// StringList: an ordered list of text lines, the work list of the definition
// parsers and the host's name list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"

namespace zp {

// The pieces of text between separators; n separators give n + 1 pieces.
ZEL_EXPORT std::vector<std::string> splitPieces(std::string_view text, char separator);

class ZEL_EXPORT StringList {
 public:
  StringList() = default;
  StringList(std::initializer_list<std::string> lines) : lines_(lines) {}

  int count() const { return static_cast<int>(lines_.size()); }
  bool empty() const { return lines_.empty(); }
  const std::string& operator[](int i) const { return lines_.at(static_cast<size_t>(i)); }
  std::string& operator[](int i) { return lines_.at(static_cast<size_t>(i)); }
  void add(std::string line) { lines_.push_back(std::move(line)); }
  void insert(int index, std::string line) { lines_.insert(lines_.begin() + index, std::move(line)); }
  void erase(int index) { lines_.erase(lines_.begin() + index); }
  void clear() { lines_.clear(); }

  // Splits text into lines at LF, CR LF or CR; a final line end adds no empty line.
  void setText(std::string_view text);
  // The lines joined, each followed by CR LF.
  std::string text() const;

  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace zp
