// Builds the one interpreter of a `zel run` from its options: mode, name
// list, report context, external variables, clock, seed.
#pragma once

#include <memory>
#include <string>

#include "platform/data/connection.h"
#include "platform/data/dataset.h"
#include "platform/sys/gbk.h"
#include "platform/sys/string_list.h"
#include "tools/zel/options.h"
#include "zelrun/host/yacc.h"

namespace zeltool {

// Texts from the command line and files are UTF-8 unless --encoding gbk.
struct Encoding {
  bool gbk = false;
  // A UTF-8 byte-order mark, as some editors write at the start of a file, is dropped.
  std::string in(const std::string& text) const {
    if (gbk) return text;
    const bool bom = text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    return zp::utf8ToGbk(bom ? std::string_view(text).substr(3) : std::string_view(text));
  }
  std::string out(const std::string& text) const { return gbk ? text : zp::gbkToUtf8(text); }
};

class HostSetup {
 public:
  HostSetup(const RunOptions& options, const Encoding& encoding);
  ~HostSetup();
  zel::TYacc& interpreter() { return *yacc_; }
  // Dataset 0 and the connection it runs on (for --each-record).
  zp::Dataset* firstDataset() const { return datasetRefs_.empty() ? nullptr : *datasetRefs_.front(); }
  zp::Connection* firstConnection() const { return firstConnection_; }

 private:
  void openDatabases(const RunOptions& options);
  void loadNames(const std::string& path);
  void setContext(const NameValue& nv);
  void addVariable(const NameValue& nv);
  void addField(const RunOptions::FieldOption& field);

  Encoding encoding_;
  zp::StringList names_;
  std::vector<std::pair<std::string, std::shared_ptr<zp::Connection>>> connections_;
  zp::Connection* firstConnection_ = nullptr;
  std::vector<std::unique_ptr<zp::Dataset>> datasets_;
  // The interpreter keeps the address of each host variable that holds a
  // dataset; these are those variables.
  std::vector<std::unique_ptr<zp::Dataset*>> datasetRefs_;
  std::unique_ptr<zel::TYacc> yacc_;
};

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" as a date-time; throws UsageError.
double parseDateTimeArgument(const std::string& option, const std::string& text);

}  // namespace zeltool
