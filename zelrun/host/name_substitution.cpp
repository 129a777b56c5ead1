/*
 * Searches the text once for each usable line of the list. Whether a match is a whole word is
 * judged on the text as it stood before that pass, so a value just put in does not affect the next
 * match.
 */
#include "zelrun/host/name_substitution.h"

#include <string_view>

namespace zel {

namespace {

bool isSubstitutionWordChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         (c >= 0xA1 && c <= 0xFE) || c == '"';
}

std::string substituteOne(const std::string& script, std::string_view name, std::string_view value) {
  std::string out;
  out.reserve(script.size());
  std::string_view rest(script);
  unsigned char previous = ' ';
  for (size_t q = rest.find(name); q != std::string_view::npos; q = rest.find(name)) {
    // With nothing left before the match, the neighbour is the end of the previous match: in "AA"
    // the second "A" sees the first, so neither is replaced.
    unsigned char before = q > 0 ? static_cast<unsigned char>(rest[q - 1]) : previous;
    out.append(rest.substr(0, q));
    rest.remove_prefix(q + name.size());
    bool wholeWord = !isSubstitutionWordChar(before) &&
                     (rest.empty() || !isSubstitutionWordChar(static_cast<unsigned char>(rest[0])));
    out.append(wholeWord ? value : name);
    previous = static_cast<unsigned char>(name.back());
  }
  out.append(rest);
  return out;
}

}  // namespace

std::string substituteNames(const std::string& script, const zp::StringList& names) {
  std::string result = script;
  for (int i = names.count() - 1; i >= 0; --i) {
    const std::string& line = names[i];
    size_t p = line.find('=');
    // An empty name would match without consuming anything, and the loop in substituteOne would
    // not end.
    if (p == std::string::npos || p == 0) continue;
    std::string_view name(line.data(), p);
    if (result.find(name) == std::string::npos) continue;
    result = substituteOne(result, name, std::string_view(line).substr(p + 1));
  }
  return result;
}

}  // namespace zel
