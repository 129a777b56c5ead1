// The subcommands of `rptframe`. Each reads its arguments, runs one function
// of librptframe and describes the outputs as one JSON document.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rptframe/layout/report_records.h"
#include "tools/rptframe/cli.h"
#include "tools/rptframe/json_writer.h"

namespace rpttool {

struct Invocation {
  const Arguments& args;
  Encoding encoding;
};

// The document for stdout and, when the parser failed, its message (as
// output text) for stderr; the document then holds it as "error".
struct Outcome {
  std::string json;
  std::optional<std::string> error;
};

// The maxPositionals of a command that takes any number of arguments.
constexpr size_t kNoLimit = size_t(-1);

struct CommandDef {
  std::string_view name;
  std::vector<OptionSpec> options;
  size_t positionals;      // how many arguments besides the options
  std::string_view usage;  // the text of `rptframe NAME --help`
  Outcome (*run)(const Invocation& call);
  std::string_view summary = {};  // one line for `rptframe --help`: what it does, in plain words
  size_t maxPositionals = 0;      // when above positionals: the command takes positionals to this many
};

// ORDER COMMANDS: the table main dispatches on, in the order of the help text.
const std::vector<CommandDef>& commandTable();

Outcome runIBook(const Invocation& call);
Outcome runQuery(const Invocation& call);
Outcome runChartLayout(const Invocation& call);
Outcome runChartParams(const Invocation& call);
Outcome runSplit(const Invocation& call);
Outcome runParseString(const Invocation& call);
Outcome runMemo(const Invocation& call);
Outcome runSql(const Invocation& call);
Outcome runPrint(const Invocation& call);
Outcome runPreview(const Invocation& call);
Outcome runPaperCode(const Invocation& call);
Outcome runPrinters(const Invocation& call);
Outcome runConvertUnits(const Invocation& call);
Outcome runDbcs(const Invocation& call);
Outcome runPageRead(const Invocation& call);
Outcome runPosValid(const Invocation& call);
Outcome runCardUnitValid(const Invocation& call);
Outcome runUnitMuchLine(const Invocation& call);
Outcome runMoveVal(const Invocation& call);
Outcome runPicPretreat(const Invocation& call);
Outcome runChart(const Invocation& call);
Outcome runPaintFormat(const Invocation& call);
Outcome runPaintRuler(const Invocation& call);
Outcome runPaintPage(const Invocation& call);
Outcome runShowFormat(const Invocation& call);
Outcome runShowPage(const Invocation& call);
Outcome runGallery(const Invocation& call);

// --- helpers of the subcommands

// The W,H of the --size option, each side 1 ... 16384; throws UsageError.
zp::Size sizeArgument(const Invocation& call);

// The page of the PAGE argument, read as page-read reads it (its --index,
// --data, --font and --link-names options) into page, its pictures' holders
// in slots; the message of a faulty line, as output text.
std::optional<std::string> readPageArgument(const Invocation& call, rpt::TRModiDataRec& page,
                                            std::vector<std::unique_ptr<rpt::ImageHolder>>& slots,
                                            size_t positional = 0);
// readPageArgument, then --select N: the page with cell N selected.
std::optional<std::string> readSelectedPageArgument(const Invocation& call, rpt::TRModiDataRec& page,
                                                    std::vector<std::unique_ptr<rpt::ImageHolder>>& slots);

// Runs parse; the message of a definition error it throws, as output text.
template <typename Parse>
std::optional<std::string> definitionFailure(const Encoding& encoding, Parse&& parse);

// A result that is an object: writeMembers(json) writes its members, and
// the "error" member follows when the parser failed.
template <typename WriteMembers>
Outcome objectOutcome(std::optional<std::string> error, WriteMembers&& writeMembers);

// A result that is an array: writeItems(json) writes its elements. When the
// parser failed it is printed as {"result":ARRAY,"error":MESSAGE}.
template <typename WriteItems>
Outcome arrayOutcome(std::optional<std::string> error, WriteItems&& writeItems);

// The input file named by positional argument i (the first by default), as GBK.
std::string inputText(const Invocation& call, size_t i = 0);
// Positional argument i, as GBK.
std::string argumentText(const Invocation& call, size_t i);

}  // namespace rpttool

#include "tools/rptframe/commands_inl.h"
