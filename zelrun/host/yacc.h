// TYacc: the ZEL interpreter. One object holds everything a script run needs
// besides the parser tables, which are constant and shared.
//
// A host creates one (or lets ZelParse and its siblings do it), attaches its
// datasets, fields, external variables, report context and name list, calls
// parse() as often as it likes and destroys it. Each parse() is one run: the
// script is compiled and executed in the same pass, so it has run when the
// parser accepts.
//
// The public members are what a host uses: the operations below and what the
// host writes (mode, name list, report binding and context, voucher
// context). The run state that the lexer, the driver and the actions share is
// a RunState of its own (run_state.h), private to the interpreter's parts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"
#include "platform/sys/string_list.h"
#include "platform/sys/variant.h"
#include "zelrun/host/report_context.h"
#include "zelrun/host/run_state.h"
#include "zelrun/semantics/value.h"

namespace zp {
class Dataset;
}

namespace zel {

class StatusBoxControl;

// Interpreter modes, the construction argument.
enum ZelMode : int32_t {
  kModeBase = 0,      // ZelParse, ZelParse1, the worker thread
  kModeLastYear = 1,  // as 0, and 上年同期 is a keyword
  kModeReport = 2,    // report formulas: name substitution, context words, no dialogs
  kModeVoucher = 3,   // ZelParseVoucher
};

// Bits of DsFlags.
constexpr uint8_t kUseRptDataSet = 0x01;
constexpr uint8_t kUseRptDataSetRef = 0x02;

// The run state is a private base: the interpreter's own parts (lexer,
// driver, actions) reach it through run(), hosts through the operations.
class ZEL_EXPORT TYacc : private RunState {
 public:
  explicit TYacc(int32_t mode, const zp::StringList* names = nullptr);
  ~TYacc();
  TYacc(const TYacc&) = delete;
  TYacc& operator=(const TYacc&) = delete;

  // One run. Returns 0 (success) or -1 (error: kind holds the error number and
  // script the message). script is in/out: on return it holds the result text.
  int32_t parse(std::string& script, int32_t& kind, zp::Variant& value);

  void SetThread() { ThreadMode = 1; }
  bool NewdbOperate() { return true; }

  // Optional limit on the parser's steps per run (0: none, the default). A
  // run that reaches it stops with error 201, so a runaway loop in a user's
  // formula cannot freeze the host.
  void setStepLimit(uint64_t steps) { StepLimit = steps; }
  // The largest text a run may make, in bytes (0: none, only what the
  // machine can give). A run that would pass it, or that asks for more
  // memory than the machine has, stops with error 202; the host lives on.
  void setMemoryLimit(size_t bytes) { MemoryLimit = bytes; }
  // The driver remembers the steps it took on each line and replays them
  // when the line is read again (on by default). Off, every step is looked
  // up in the parser tables; answers are the same either way.
  void setTraceCache(bool on);
  // Seeds RANDOM (construction seeds it from the clock).
  void seedRandom(uint32_t seed) { run().seedRandom(seed); }

  // --- variables ----------------------------------------------------------
  int32_t LookUpVar(std::string_view name) { return Vars.lookUpVar(name); }
  void SetVariableVal(int32_t index, int32_t kind, double real, const std::string& text,
                      bool boolean, double dateTime, bool isNull);
  int32_t ArrayDef(int32_t kind, std::string_view name, bool sizeIsNull, double size);
  void GetArrayVal(int32_t first, YYSType& out, double size, double position) const;
  int32_t ZelAddExtreVar(std::string_view name, const zp::Variant& value, int32_t kind);
  bool ZelGetVariable(std::string_view name, zp::Variant& value) const;

  // --- datasets and fields --------------------------------------------------
  int32_t ZelAddDataSet(zp::Dataset* const* dataset, bool writable);
  void ZelClearDataSet() { DataSets.clear(); }
  int32_t ZelAddDbField(std::string_view scriptName, std::string_view fieldName, int32_t dataSetIndex);
  bool ZelDataUpdate(int32_t index) const;

  // Field writes and the numbered-dataset operations: 0 or a negative code
  // that the calling rule maps to an error number. In this system the
  // numbered-dataset and SQL operations check their arguments and touch no
  // dataset.
  int32_t SetDbFieldVal(int32_t fieldIndex, int32_t kind, double real, const std::string& text,
                        bool boolean, double dateTime, bool isNull);
  int32_t SetDbFieldVal2(int32_t kind, double number, std::string_view fieldName, double real,
                         const std::string& text, bool boolean, double dateTime, bool isNull);
  int32_t DataSetOpen(std::string_view sql);
  int32_t ExecuteSQL(std::string_view sql);
  int32_t SelectInto(std::string_view sql, std::string_view variableNames);
  int32_t DataSetClose(double number, bool isNull);
  int32_t DataSetBEOF(double number, int32_t operation, bool isNull);
  int32_t GetRecordFCount(double number, int32_t operation, bool isNull);
  int32_t GotoRecord(double number, int32_t operation, bool isNull, double step);
  int32_t SetFilter(double number, int32_t operation, bool isNull, std::string_view filter);
  int32_t FindRecord(double number, int32_t operation, bool isNull);
  int32_t GetBookMark(double number, bool isNull);
  int32_t GoToBookMark(double number, double bookmark, int32_t operation, bool isNull);
  int32_t WriteData(double number, int32_t operation, bool isNull);
  int32_t LocateRecord(double number, std::string_view fields, std::string_view values, bool option,
                       bool isNull);
  int32_t LocateRecord2(double number, int32_t count, std::string_view texts, std::string_view kinds,
                        std::string_view lengths);
  bool GetJpg(std::string& text);

  // Report data, code names, balances and exchange rates. In this system
  // none of them reaches a data source: lookups answer with no figure, an
  // empty name, a zero balance or a zero rate.
  int32_t GetReportData(uint8_t cumulative, uint8_t period, int32_t count, std::string_view texts,
                        std::string_view lengths, std::string_view kinds, double& figure);
  int32_t GetCurRptTotalData(std::string_view item, double& figure);
  int32_t GetReportLastYearData(std::string_view item, double yearsBack, double& figure);
  int32_t GetContractData(int32_t reserved, int32_t direction, std::string_view sumColumn,
                          std::string_view currency, double& figure);
  std::string GetTblCodeName(int32_t table, std::string_view tableName, std::string_view keyColumn,
                             std::string_view nameColumn, std::string_view key, bool fullName);
  // The code-name word with code c applied to a key.
  std::string lookUpCodeName(int32_t code, std::string_view key);
  void GetFieldVal(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                   bool& isNull, std::string& text, double& real, int32_t kind);
  double GetBalanceData(std::string_view account, std::string_view texts, std::string_view lengths,
                        std::string_view kinds, int32_t count);
  double getErateByFcodeDate(std::string_view currency, double& rate1, double& rate2, double date,
                             int32_t rateKind);
  double getErateByFcode(std::string_view currency, double& rate1, double& rate2, int32_t rateKind);
  double getRexrateByFcode(std::string_view currency, double date);
  double getUexrateByFcode(std::string_view currency, double date);
  double getCurRexrateByFcode(std::string_view currency);
  double getCurUexrateByFcode(std::string_view currency);

  // Text replacement (the character and the substring form).
  static std::string replaceChar(std::string_view text, char c, std::string_view replacement);
  static std::string replaceChar(std::string_view text, std::string_view sub, std::string_view replacement);

  // --- the status box ------------------------------------------------------
  // The interpreter's own status box (SBOX to CSBOX). It is made at its first
  // use, which is on the GUI thread, with the form active then as its owner,
  // so that constructing an interpreter (on any thread) stays cheap.
  StatusBoxControl& statusBox();
  // CLKCANCEL: the Cancel button of the status box was pressed.
  bool statusBoxCancelled() const;

  // --- pre-pass, errors, lexer, parser --------------------------------------
  void doCompile();
  // The pre-pass for this run's text, unless the tables are those of this
  // text; sameText: it is the lexer's last text (WordCache::isLastText).
  void prepareText(bool sameText);
  int32_t GetIf(int32_t position) const;
  int32_t GetWhile(int32_t position) const;
  int32_t GetRemark(int32_t cursor) const;
  void GetErrorInto();
  int32_t GetDsField(int32_t& length, zp::Variant& value);
  int32_t yylex();
  // The lexer past its fast path (lex_fast.h): scans from the cursor.
  int32_t lexFromCursor();
  int32_t yyparse();

  // --- host-written configuration -----------------------------------------
  int32_t Mode;
  uint8_t DsFlags = 0;
  zp::Dataset* RptDataSet = nullptr;
  zp::Dataset* const* RptDataSetRef = nullptr;
  ReportContext Report;
  VoucherContext Voucher;
  const zp::StringList* Names;  // not owned

  // --- the interpreter's own parts ------------------------------------------
  RunState& run() { return *this; }
  const RunState& run() const { return *this; }

 private:
  int32_t yylexRecorded(const WordCache::Token& token);

  std::unique_ptr<StatusBoxControl> statusBox_;
};

}  // namespace zel
