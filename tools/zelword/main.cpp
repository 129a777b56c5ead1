// zelword: the wording of amounts from the command line.
//
//   zelword rmb|usd|int|en0|en1|en2 [--encoding utf8|gbk] [AMOUNT...]
//
// Words each AMOUNT, or each line of standard input when none is given, and
// prints one wording per line. A line that is not a number (not an integer
// for "int") is reported on standard error, leaves an empty output line so
// outputs stay aligned with inputs, and makes the exit status 1. Usage
// errors exit with 2.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/gbk.h"
#include "zelrun/wording/yzel.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadAmount = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: zelword MODE [--encoding utf8|gbk] [AMOUNT...]\n"
    "Prints the wording of each AMOUNT, or of each line of standard input.\n"
    "MODE:\n"
    "  rmb   RMB amount in Chinese capitals (元角分)\n"
    "  usd   USD amount in Chinese capitals (美元美分)\n"
    "  int   integer in Chinese capitals\n"
    "  en0   English words, cents as a fraction (50/100)\n"
    "  en1   English words, cents as POINT digits\n"
    "  en2   English words, cents as a CENTS clause\n"
    "Output is UTF-8 unless --encoding gbk is given.\n";

// Literals are GBK at run time; the terminal gets UTF-8.
std::string usage() { return zp::gbkToUtf8(kUsage); }

// Tells word() which of a Mode's two function pointers to call.
enum class Argument { kReal, kInteger };

// One row of the mode table. The pointer that matches argument must be set, since word() calls it
// without a null test; the other stays nullptr.
struct Mode {
  std::string_view name;
  Argument argument;
  std::string (*wordReal)(double);
  std::string (*wordInteger)(int64_t);
};

// The three wrappers fix the cents style, so that a function of two arguments fits the
// one-argument wordReal pointer.
std::string englishFraction(double x) { return zel::BaseCurrencyToEnglish(x, zel::kCentsAsFraction); }
std::string englishPoint(double x) { return zel::BaseCurrencyToEnglish(x, zel::kCentsAsPoint); }
std::string englishClause(double x) { return zel::BaseCurrencyToEnglish(x, zel::kCentsAsClause); }

const Mode kModes[] = {
    {"rmb", Argument::kReal, zel::RmbCurrencyToChinese, nullptr},
    {"usd", Argument::kReal, zel::UsdCurrencyToChinese, nullptr},
    {"int", Argument::kInteger, nullptr, zel::IntToChinese},
    {"en0", Argument::kReal, englishFraction, nullptr},
    {"en1", Argument::kReal, englishPoint, nullptr},
    {"en2", Argument::kReal, englishClause, nullptr},
};

const Mode* findMode(std::string_view name) {
  for (const Mode& mode : kModes) {
    if (mode.name == name) return &mode;
  }
  return nullptr;
}

// Answers a view into the caller's text, so it must not outlive that text. Blank or empty text
// gives an empty view. "\r" counts as blank, so lines with CR LF endings read cleanly.
std::string_view trimmed(std::string_view text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  // For " 12\r" first is 1 and the last non-blank is at 2, so the length is 2 - 1 + 1 = 2.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool readInteger(std::string_view text, int64_t& value) {
  // std::from_chars takes a minus sign but no plus sign, so a leading plus is dropped here.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: the error code catches empty text and values outside int64_t, while the
  // end test refuses leftovers, as in "12.5", where parsing stops at the point.
  return error == std::errc() && end == text.data() + text.size();
}

// The wording of one amount, or false when the text is no amount.
bool word(const Mode& mode, std::string_view text, std::string& words) {
  text = trimmed(text);
  if (mode.argument == Argument::kInteger) {
    int64_t n = 0;
    if (!readInteger(text, n)) return false;
    words = mode.wordInteger(n);
    return true;
  }
  double x = 0;
  if (!zel::ToReal(text, x)) return false;
  words = mode.wordReal(x);
  return true;
}

// The amounts are views of the argv strings, which last as long as the process, so nothing is
// copied.
struct Options {
  const Mode* mode = nullptr;
  bool gbkOutput = false;
  std::vector<std::string_view> amounts;
};

enum class Parsed { kRun, kHelp, kUsageError };

// Goes through the arguments once, left to right, and stops at the first help request or error. It
// writes to standard error only when it answers kUsageError.
Parsed parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      return Parsed::kHelp;
    }
    if (arg == "--encoding") {
      // Steps over the value so that the loop doesn't take it for a mode or an amount. With
      // nothing after --encoding the value is "", which the next test refuses.
      std::string_view value = i + 1 < argc ? argv[++i] : "";
      if (value != "utf8" && value != "gbk") {
        std::cerr << "zelword: --encoding takes utf8 or gbk\n";
        return Parsed::kUsageError;
      }
      options.gbkOutput = value == "gbk";
    } else if (options.mode == nullptr) {
      // The first argument that is no option must be the mode. Later ones become amounts
      // unchecked, so "-5" after the mode is an amount.
      options.mode = findMode(arg);
      if (options.mode == nullptr) {
        std::cerr << "zelword: unknown mode '" << arg << "'\n" << usage();
        return Parsed::kUsageError;
      }
    } else {
      options.amounts.push_back(arg);
    }
  }
  if (options.mode == nullptr) {
    std::cerr << usage();
    return Parsed::kUsageError;
  }
  return Parsed::kRun;
}

// Keeps a reference to the options, which must outlive it and have a mode set, because print()
// dereferences it.
class Printer {
 public:
  explicit Printer(const Options& options) : options_(options) {}

  void print(std::string_view text) {
    std::string words;
    if (word(*options_.mode, text, words)) {
      // The wording arrives as GBK, so only UTF-8 output needs converting.
      std::cout << (options_.gbkOutput ? words : zp::gbkToUtf8(words)) << '\n';
      return;
    }
    std::cerr << "zelword: not an amount: '" << trimmed(text) << "'\n";
    std::cout << '\n';
    // A later good amount doesn't reset this, so one bad amount decides the exit status.
    status_ = kExitBadAmount;
  }

  int status() const { return status_; }

 private:
  const Options& options_;
  int status_ = kExitOk;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  switch (parseOptions(argc, argv, options)) {
    case Parsed::kHelp:
      std::cout << usage();
      return kExitOk;
    case Parsed::kUsageError:
      return kExitUsage;
    case Parsed::kRun:
      break;
  }
  // Comes before this path's first input or output: parseOptions has printed nothing when it
  // answers kRun.
  std::ios::sync_with_stdio(false);
  Printer printer(options);
  if (!options.amounts.empty()) {
    for (std::string_view amount : options.amounts) printer.print(amount);
  } else {
    for (std::string line; std::getline(std::cin, line);) printer.print(line);
  }
  return printer.status();
}
