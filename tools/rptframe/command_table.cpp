#include "tools/rptframe/commands.h"

namespace rpttool {

namespace {

constexpr std::string_view kIBookUsage =
    "usage: rptframe ibook [--encoding utf8|gbk] FILE\n"
    "\n"
    "Reads the inquiry-book definition in FILE with ParseIBookDefStr, every output\n"
    "starting zero or empty, and prints\n"
    "  {\"FixItemFlag\":N,\"RecordSelect\":S,\"SelectType\":N,\"FieldItemList\":S,\n"
    "   \"GetDataFormulaStr\":S,\"StartUpFormulaStr\":S,\"CalcFormulaStr\":S,\n"
    "   \"departments\":[{\"DeptName\":S,\"TotalF\":B,\"TotalS\":S,\"WCodes\":S,\"BCodes\":S}],\n"
    "   \"items\":[{\"ColName\":S,\"ItemType\":N,\"FieldName\":S,\"Width\":N,\"Decimals\":N,\n"
    "              \"Totalled\":B,\"UseFlag\":B,\"CtText\":S}]}\n";

constexpr std::string_view kQueryUsage =
    "usage: rptframe query [--preset KEY=VALUE ...] [--encoding utf8|gbk] FILE\n"
    "\n"
    "Reads the query definition in FILE with ParseIBookQueryDef. IBookQueryType,\n"
    "IBookId, IBookNo and IBookName, which a parse keeps, start at 0 or empty\n"
    "unless preset (--preset IBookQueryType=1). Prints\n"
    "  {\"IBookQueryType\":N,\"IBookId\":N,\"IBookNo\":S,\"IBookName\":S,\"OutputFlags\":N,\n"
    "   \"whereType\":N,\"whereDefStr\":S,\"paperWidthMm\":N,\"paperHeightMm\":N,\n"
    "   \"paperHvType\":N,\"fontName\":S,\"fontSize\":S,\"rowHeight\":S,\"firstColFix\":B,\n"
    "   \"GroupItems\":[S],\"GroupOrders\":[S],\"GroupRepeat\":[B],\"OrderItems\":[S],\n"
    "   \"OutItems\":[{\"name\":S,\"OutLen\":N,\"codeTblName\":S,\"codeFldName\":S,\n"
    "                 \"outCodeType\":N,\"outNameField\":S}],\n"
    "   \"terms\":[{\"number\":N,\"itemIndex\":N,\"compareStr\":N,\"formula\":S}]}\n";

constexpr std::string_view kChartLayoutUsage =
    "usage: rptframe chart-layout [--multi] [--encoding utf8|gbk] TEXT\n"
    "\n"
    "Reads the chart layout string TEXT with ParseChartLayoutDataStr (--multi: a\n"
    "multi-series chart) and prints the eleven integers as a JSON array.\n"
    "An empty TEXT (\"\") reads as the default layout.\n";

constexpr std::string_view kChartParamsUsage =
    "usage: rptframe chart-params [--encoding utf8|gbk] FILE\n"
    "\n"
    "Reads the chart parameter definition in FILE with GetChartParaArray and prints\n"
    "  [{\"caption\":S,\"KindCode\":N,\"DataType\":N,\"NotNull\":B,\"Continuation\":S,\n"
    "    \"DefaultValue\":S,\"ExtraText\":S}]\n";

constexpr std::string_view kSplitUsage =
    "usage: rptframe split [--keep-empty-last] [--min N] [--encoding utf8|gbk] TEXT SEP\n"
    "\n"
    "Splits TEXT at SEP with SplitStringEx and prints the pieces as a JSON array.\n"
    "An empty last piece is dropped unless --keep-empty-last; a TEXT shorter than\n"
    "N bytes (--min, default 0) gives [].\n";

constexpr std::string_view kParseStringUsage =
    "usage: rptframe parse-string [--trim] [--encoding utf8|gbk] TEXT SEP\n"
    "\n"
    "Cuts TEXT at SEP with ParseString (with --trim: ParseString2, which trims the\n"
    "items and skips empty ones) into an empty list and prints it as a JSON array.\n";

constexpr std::string_view kMemoUsage =
    "usage: rptframe memo [--encoding utf8|gbk] FILE\n"
    "\n"
    "Runs convMemoText on the text of FILE and prints {\"changed\":B,\"length\":N},\n"
    "the length in bytes of the (GBK) text afterwards.\n";

constexpr std::string_view kSqlUsage =
    "usage: rptframe sql [--db NAME=sqlite:PATH ...] [--encoding utf8|gbk] DATABASE SQL\n"
    "\n"
    "Runs SQL on DATABASE (an alias defined by --db, or a connection string such as\n"
    "sqlite:PATH) with getAnyArray and prints {\"rows\":N,\"cols\":N,\"cells\":[...]},\n"
    "the cells row by row, each null, a number, a boolean, a string or\n"
    "{\"bytes\":\"HEX\"} for a byte array. rows and cols are the counts as getAnyArray\n"
    "left them; both start at -1, so a count it never assigned prints as -1.\n"
    "getAnyArray reports no errors: a failed query gives an empty cells array.\n";

constexpr OptionSpec kPresetOption{"preset", true, true};
constexpr OptionSpec kMultiOption{"multi", false, false};
constexpr OptionSpec kKeepEmptyLastOption{"keep-empty-last", false, false};
constexpr OptionSpec kMinOption{"min", true, false};
constexpr OptionSpec kTrimOption{"trim", false, false};
constexpr OptionSpec kDbOption{"db", true, true};

}  // namespace

const std::vector<CommandDef>& commandTable() {
  // ORDER COMMANDS
  static const std::vector<CommandDef> commands = {
      {"ibook", {}, 1, kIBookUsage, runIBook,
       "Reads a stored inquiry-book definition: its departments, items and formulas."},
      {"query", {kPresetOption}, 1, kQueryUsage, runQuery,
       "Reads a stored query definition: paper, fonts, groups, output items, terms."},
      {"chart-layout", {kMultiOption}, 1, kChartLayoutUsage, runChartLayout,
       "Reads a chart layout string: chart type, legend, marks and sizes."},
      {"chart-params", {}, 1, kChartParamsUsage, runChartParams,
       "Reads a chart parameter definition: each parameter's caption, kind and default."},
      {"split", {kKeepEmptyLastOption, kMinOption}, 2, kSplitUsage, runSplit,
       "Splits a text at a separator, as the definition texts are split."},
      {"parse-string", {kTrimOption}, 2, kParseStringUsage, runParseString,
       "Cuts a text into a list at a separator, optionally trimming the items."},
      {"memo", {}, 1, kMemoUsage, runMemo,
       "Adjusts a long memo text so its first 8080 bytes end on a whole character."},
      {"sql", {kDbOption}, 2, kSqlUsage, runSql,
       "Runs a query on a database and prints its rows as one array of cells."},
  };
  return commands;
}

}  // namespace rpttool
