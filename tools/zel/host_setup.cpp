/*
 * Builds the interpreter of a run and all it works on from the options, and reports values it
 * cannot use as UsageError. The constructor loads the names list and fixes the clock, creates the
 * interpreter, applies seed, thread mode and limits, then adds context, variables and datasets,
 * and last the fields that refer to those datasets. The interpreter is handed addresses of objects
 * owned here, so HostSetup must outlive every use of it.
 */
#include "tools/zel/host_setup.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/data/database_aliases.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/sys/file_content.h"

namespace zeltool {

namespace {

// The whole text must be one number that fits 32 bits: "12x" and "" are refused, and so is
// 3000000000, which is above 2147483647. A leading minus is accepted, a plus is not.
int32_t parseInt(const std::string& option, const std::string& text) {
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) {
    throw UsageError(option + " needs an integer, got '" + text + "'");
  }
  return value;
}

// A decimal number as --var takes it: optional sign, digits, optional fraction.
bool isDecimalNumber(const std::string& text, double& value) {
  size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  size_t digits = 0, point = 0;
  // Counts digits and points after the sign: "-1.5", "5." and ".5" pass, while "1e3" stops at the
  // e. A lone "." has no digit and "1.2.3" has two points, so both fail below.
  for (size_t k = i; k < text.size(); ++k) {
    if (text[k] >= '0' && text[k] <= '9') ++digits;
    else if (text[k] == '.') ++point;
    else return false;
  }
  if (digits == 0 || point > 1) return false;
  // from_chars does not accept a leading plus, so it is skipped; a minus is left for it to read.
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  std::from_chars(first, text.data() + text.size(), value);
  return true;
}

}  // namespace

double parseDateTimeArgument(const std::string& option, const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // sscanf returns how many fields it filled: 3 for a date alone, 6 with a full time. "2024-05-01
  // 10:30" gives 5 and is refused, and a character after the seconds lands in tail and makes 7.
  // With a date alone the time fields keep 0, which is midnight.
  int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
  double date = 0, time = 0;
  bool ok = (fields == 3 || fields == 6) && zp::encodeDate(y, mo, d, date) &&
            zp::encodeTime(h, mi, s, 0, time);
  if (!ok) throw UsageError(option + " needs YYYY-MM-DD or \"YYYY-MM-DD HH:MM:SS\", got '" + text + "'");
  return date + time;
}

HostSetup::HostSetup(const RunOptions& options, const Encoding& encoding) : encoding_(encoding) {
  if (options.namesFile) loadNames(*options.namesFile);
  if (options.now) zp::fixClock(parseDateTimeArgument("--now", *options.now));
  // The interpreter gets a pointer to names_, so the list is loaded before this. Without a names
  // file the pointer is null, while an empty file still passes a list.
  yacc_ = std::make_unique<zel::TYacc>(options.mode, options.namesFile ? &names_ : nullptr);
  if (options.seed) yacc_->seedRandom(*options.seed);
  if (options.thread) yacc_->SetThread();
  yacc_->setStepLimit(options.stepLimit);
  if (options.memoryLimit) yacc_->setMemoryLimit(static_cast<size_t>(*options.memoryLimit));
  for (const auto& nv : options.context) setContext(nv);
  for (const auto& nv : options.variables) addVariable(nv);
  openDatabases(options);
}

// Members are destroyed in reverse order of declaration: the interpreter first, then the dataset
// variables, the datasets and at last their connections. Reordering them in the class would change
// this.
HostSetup::~HostSetup() = default;

void HostSetup::openDatabases(const RunOptions& options) {
  // Aliases are defined before any connection is opened, so a dataset may name one as its
  // database.
  for (const auto& db : options.databases) zp::databaseAliases().define(db.name, db.value);
  for (const auto& d : options.datasets) {
    // Datasets that name the same database share one connection. The names are compared as
    // written, so two spellings of one database open two connections.
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [&](const auto& c) { return c.first == d.database; });
    try {
      if (it == connections_.end()) {
        connections_.emplace_back(d.database, zp::openConnection(d.database));
        // emplace_back can move the vector's storage and invalidate the iterator, so it is set
        // again to the new last element. The connections themselves do not move, which keeps
        // firstConnection_ valid.
        it = connections_.end() - 1;
        if (options.busyTimeoutMs) it->second->setBusyTimeout(std::chrono::milliseconds(*options.busyTimeoutMs));
      }
      zp::QueryOptions queryOptions;
      queryOptions.readOnly = !d.writable;
      datasets_.push_back(it->second->openDataset(encoding_.in(d.sql), queryOptions));
    } catch (const std::exception& e) {
      // A failure to open either the connection or the query ends up here, so the message names
      // the SQL in both cases.
      throw UsageError("cannot open dataset '" + d.sql + "': " + e.what());
    }
    if (firstConnection_ == nullptr) firstConnection_ = it->second.get();
    datasets_.back()->first();
    // Each pointer variable has its own allocation, so the address handed to the interpreter stays
    // the same when the vector grows.
    datasetRefs_.push_back(std::make_unique<zp::Dataset*>(datasets_.back().get()));
    yacc_->ZelAddDataSet(datasetRefs_.back().get(), d.writable);
  }
  for (const auto& f : options.fields) addField(f);
}

// Scripts are upper-cased as they are read, so a script name is registered
// upper-cased too; a field the dataset does not have is named at once rather
// than failing at every record.
void HostSetup::addField(const RunOptions::FieldOption& f) {
  std::string scriptName = encoding_.in(f.scriptName);
  for (char& c : scriptName) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  const std::string fieldName = encoding_.in(f.fieldName);
  const std::string option = "--field " + f.scriptName + "=" + f.fieldName + "@" + std::to_string(f.dataSetIndex);
  // A negative index skips both checks and is passed on as it is. Otherwise indexes start at 0, so
  // with two datasets open index 2 is refused.
  if (f.dataSetIndex >= 0) {
    if (static_cast<size_t>(f.dataSetIndex) >= datasets_.size()) {
      throw UsageError(option + ": there is no dataset " + std::to_string(f.dataSetIndex) +
                       " (--dataset opens them from 0)");
    }
    const zp::Dataset& dataset = *datasets_[static_cast<size_t>(f.dataSetIndex)];
    if (dataset.findField(fieldName) == nullptr) {
      std::string names;
      for (int i = 0; i < dataset.fieldCount(); ++i) names += (i ? ", " : "") + encoding_.out(dataset.field(i).name());
      throw UsageError(option + ": dataset " + std::to_string(f.dataSetIndex) + " has no field " + f.fieldName +
                       " (its fields: " + names + ")");
    }
  }
  yacc_->ZelAddDbField(scriptName, fieldName, f.dataSetIndex);
}

void HostSetup::loadNames(const std::string& path) {
  try {
    names_.setText(encoding_.in(zp::readFileContent(path)));
  } catch (const zp::FileReadError& e) {
    throw UsageError(std::string("--names: ") + e.what());
  }
}

// Each table pairs an option name with a pointer to the report member it sets, one table per value
// type, so a new member of those types needs only a new row. Names must match in case too:
// "PageNo" is found, "pageno" falls through to the error at the end.
void HostSetup::setContext(const NameValue& nv) {
  zel::ReportContext& r = yacc_->Report;
  const std::string option = "--ctx " + nv.name;
  struct IntMember { const char* name; int32_t zel::ReportContext::*member; };
  static const IntMember kInts[] = {
      {"PageNo", &zel::ReportContext::PageNo},       {"PageCount", &zel::ReportContext::PageCount},
      {"SubPageNo", &zel::ReportContext::SubPageNo}, {"SubPageCount", &zel::ReportContext::SubPageCount},
      {"RptYear", &zel::ReportContext::RptYear},     {"RptQuarter", &zel::ReportContext::RptQuarter},
      {"RptMonth", &zel::ReportContext::RptMonth},   {"RptTenDay", &zel::ReportContext::RptTenDay},
      {"RptDay", &zel::ReportContext::RptDay},
  };
  struct TextMember { const char* name; std::string zel::ReportContext::*member; };
  static const TextMember kTexts[] = {
      {"UnitCode", &zel::ReportContext::UnitCode}, {"UnitName", &zel::ReportContext::UnitName},
      {"DeptCode", &zel::ReportContext::DeptCode}, {"MeasureUnit", &zel::ReportContext::MeasureUnit},
      {"TableNo", &zel::ReportContext::TableNo},   {"Maker", &zel::ReportContext::Maker},
      {"Auditor", &zel::ReportContext::Auditor},   {"Chief", &zel::ReportContext::Chief},
  };
  struct DateMember { const char* name; double zel::ReportContext::*member; };
  static const DateMember kDates[] = {
      {"PeriodBegin", &zel::ReportContext::PeriodBegin}, {"PeriodEnd", &zel::ReportContext::PeriodEnd},
      {"MakeDate", &zel::ReportContext::MakeDate},
  };
  for (const auto& m : kInts) {
    if (nv.name == m.name) return void(r.*m.member = parseInt(option, nv.value));
  }
  for (const auto& m : kTexts) {
    if (nv.name == m.name) {
      // The cut comes after the conversion, so the limit counts bytes of the converted text.
      r.*m.member = encoding_.in(nv.value).substr(0, zel::kShortStringMax);  // a short string
      return;
    }
  }
  for (const auto& m : kDates) {
    if (nv.name == m.name) return void(r.*m.member = parseDateTimeArgument(option, nv.value));
  }
  if (nv.name == "RptKind") {
    int32_t kind = parseInt(option, nv.value);
    // The range is tested before the value is narrowed to 8 bits; otherwise 256 would turn into 0
    // and be accepted.
    if (kind < 0 || kind > 5) throw UsageError("--ctx RptKind must be 0 to 5");
    r.RptKind = static_cast<uint8_t>(kind);
    return;
  }
  throw UsageError("unknown report-context member " + nv.name);
}

void HostSetup::addVariable(const NameValue& nv) {
  const std::string& text = nv.value;
  zp::Variant value;
  // Stays -1 unless the value has the form NULL:N; "NULL:5" gives a null with kind 5.
  int32_t kind = -1;
  double number = 0;
  // The first form that fits decides the type: "12" becomes a real, "12a" a string. A lone "@" is
  // a string, but "@" with more text must be a valid date or the option is refused. An empty value
  // becomes an empty string.
  if (text == "TRUE" || text == "FALSE") {
    value = zp::Variant::boolean(text == "TRUE");
  } else if (text == "NULL") {
    value = zp::Variant::null();
  } else if (text.rfind("NULL:", 0) == 0) {
    value = zp::Variant::null();
    kind = parseInt("--var " + nv.name, text.substr(5));
  } else if (text.size() > 1 && text[0] == '@') {
    value = zp::Variant::date(parseDateTimeArgument("--var " + nv.name, text.substr(1)));
  } else if (!text.empty() && isDecimalNumber(text, number)) {
    value = zp::Variant::real(number);
  } else {
    value = zp::Variant::string(encoding_.in(text));
  }
  yacc_->ZelAddExtreVar(encoding_.in(nv.name), value, kind);
}

}  // namespace zeltool
