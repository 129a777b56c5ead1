// Builds the one interpreter of a `zel run` from its options: mode, name
// list, report context, external variables, clock, seed.
#pragma once

#include <memory>
#include <string>

#include "platform/sys/gbk.h"
#include "platform/sys/string_list.h"
#include "tools/zel/options.h"
#include "zelrun/host/yacc.h"

namespace zeltool {

// Texts from the command line and files are UTF-8 unless --encoding gbk.
struct Encoding {
  bool gbk = false;
  std::string in(const std::string& text) const { return gbk ? text : zp::utf8ToGbk(text); }
  std::string out(const std::string& text) const { return gbk ? text : zp::gbkToUtf8(text); }
};

class HostSetup {
 public:
  HostSetup(const RunOptions& options, const Encoding& encoding);
  zel::TYacc& interpreter() { return *yacc_; }

 private:
  void loadNames(const std::string& path);
  void setContext(const NameValue& nv);
  void addVariable(const NameValue& nv);

  Encoding encoding_;
  zp::StringList names_;
  std::unique_ptr<zel::TYacc> yacc_;
};

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" as a date-time; throws UsageError.
double parseDateTimeArgument(const std::string& option, const std::string& text);

}  // namespace zeltool
