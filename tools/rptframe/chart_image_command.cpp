// rptframe chart CHART [--mono] [-o FILE.jpg] [--model]
// rptframe chart --sql [--db NAME=sqlite:PATH ...] DATABASE SQL [record options]
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/data/data_error.h"
#include "platform/data/database_aliases.h"
#include "rptframe/chart/chart_image.h"
#include "tools/rptframe/chart_model_json.h"
#include "tools/rptframe/commands.h"
#include "tools/rptframe/json_reader.h"

namespace rpttool {

namespace {

// Builds a chart record from a JSON file or a database query, lets command-line options override
// it, has the picture drawn and reports the result as JSON. Both sources fill the same record
// type, so everything after them is shared. The record is used twice: a copy configures a chart
// model that can be written out and can explain a failure, and the record itself produces the
// picture file. This size applies to queries, which carry none of their own.
constexpr int32_t kQueryWidth = 800;
constexpr int32_t kQueryHeight = 500;
// The record keeps its label and series counts in single bytes, so 255 is the most either can
// hold.
constexpr size_t kMostCategories = 255;
constexpr size_t kMostSeries = 255;

int64_t integerMember(const JsonValue& member, std::string_view name, int64_t low, int64_t high) {
  // A value with a fraction differs from its truncation and is refused, so 3.0 passes and 3.5 does
  // not. The bounds are checked before the cast, which therefore cannot overflow.
  if (!member.isNumber() || std::trunc(member.asNumber()) != member.asNumber() || member.asNumber() < double(low) ||
      member.asNumber() > double(high)) {
    throw UsageError(std::string(name) + " must be an integer from " + std::to_string(low) + " to " +
                     std::to_string(high));
  }
  return int64_t(member.asNumber());
}

// One item that is not a string rejects the whole array. Texts are converted with enc.in as they
// are read.
std::vector<std::string> textsMember(const JsonValue& member, std::string_view name, const Encoding& enc) {
  if (!member.isArray()) throw UsageError(std::string(name) + " must be an array of strings");
  std::vector<std::string> texts;
  for (const JsonValue& item : member.asArray()) {
    if (!item.isString()) throw UsageError(std::string(name) + " must be an array of strings");
    texts.push_back(enc.in(item.asString()));
  }
  return texts;
}

std::vector<double> numbersMember(const JsonValue& member) {
  if (!member.isArray()) throw UsageError("Values must be an array of numbers");
  std::vector<double> numbers;
  for (const JsonValue& item : member.asArray()) {
    if (!item.isNumber()) throw UsageError("Values must be an array of numbers");
    numbers.push_back(item.asNumber());
  }
  return numbers;
}

// The record a CHART file describes; members it leaves out stay 0 or empty.
rpt::TChartDataRec recordFromJson(const std::string& text, const Encoding& enc) {
  JsonValue doc = parseJson(text);
  if (!doc.isObject()) throw UsageError("CHART must be a JSON object");
  rpt::TChartDataRec r;
  // A member missing from the file leaves its field untouched. The range 0 to 255 makes the
  // narrowing cast lossless, and 256 is refused instead of wrapping to 0.
  auto byte = [&](std::string_view name, uint8_t& field) {
    if (const JsonValue* m = doc.find(name)) field = uint8_t(integerMember(*m, name, 0, 255));
  };
  auto int32 = [&](std::string_view name, int32_t& field) {
    if (const JsonValue* m = doc.find(name)) field = int32_t(integerMember(*m, name, INT32_MIN, INT32_MAX));
  };
  byte("ChartType", r.ChartType);
  int32("StyleParam", r.StyleParam);
  byte("LegendPos", r.LegendPos);
  byte("MarksMode", r.MarksMode);
  byte("LabelWrap", r.LabelWrap);
  int32("Width", r.Width);
  int32("Height", r.Height);
  byte("SeriesCount", r.SeriesCount);
  byte("LabelCount", r.LabelCount);
  if (const JsonValue* m = doc.find("Title")) {
    if (!m->isString()) throw UsageError("Title must be a string");
    r.Title = enc.in(m->asString());
  }
  if (const JsonValue* m = doc.find("SeriesNames")) r.SeriesNames = textsMember(*m, "SeriesNames", enc);
  if (const JsonValue* m = doc.find("Labels")) r.Labels = textsMember(*m, "Labels", enc);
  if (const JsonValue* m = doc.find("Values")) r.Values = numbersMember(*m);
  return r;
}

void defineAliases(const Arguments& args) {
  for (const std::string& definition : args.values("db")) {
    // Only the first equals sign separates name and connection, so a path may contain more of
    // them: a=sqlite:/x=1.db defines a as sqlite:/x=1.db. An empty name is refused.
    size_t eq = definition.find('=');
    if (eq == 0 || eq == std::string::npos) {
      throw UsageError("--db needs NAME=CONNECTION (sqlite:PATH), not \"" + definition + "\"");
    }
    zp::databaseAliases().define(definition.substr(0, eq), definition.substr(eq + 1));
  }
}

// First column the labels, each further column one series named by its
// column; a single value column makes a single-series chart.
rpt::TChartDataRec recordFromQuery(const Invocation& call) {
  // The aliases have to exist before openQuery, since DATABASE may be one of the names defined
  // here.
  defineAliases(call.args);
  const std::string& database = call.args.positionals().at(0);
  std::unique_ptr<zp::Dataset> rows = zp::openQuery(database, argumentText(call, 1));
  int columns = rows->fieldCount();
  if (columns < 2) throw zp::DataError("the query needs a label column and at least one value column");
  if (size_t(columns - 1) > kMostSeries) throw zp::DataError("a chart holds at most 255 series");
  // Rows arrive with one value for each series, but the record wants each series in one piece. The
  // values are therefore gathered by column first and joined at the end.
  std::vector<std::vector<double>> series(size_t(columns - 1));
  rpt::TChartDataRec r;
  r.Width = kQueryWidth;
  r.Height = kQueryHeight;
  for (rows->first(); !rows->eof(); rows->next()) {
    // The check comes before the label is added, so 255 rows are accepted and the 256th raises the
    // error. This also keeps the cast of the label count lossless.
    if (r.Labels.size() == kMostCategories) throw zp::DataError("a chart holds at most 255 categories");
    r.Labels.push_back(rows->field(0).displayText());
    for (int c = 1; c < columns; ++c) {
      const zp::Field& field = rows->field(c);
      // A null value becomes 0, not a gap, so every series keeps one value for each label.
      series[size_t(c - 1)].push_back(field.isNull() ? 0 : field.asFloat());
    }
  }
  r.LabelCount = uint8_t(r.Labels.size());
  // A single value column gives a count of 0 and no series names. With three columns the count is
  // 2, and both value columns supply their names.
  r.SeriesCount = columns == 2 ? 0 : uint8_t(columns - 1);
  for (int c = 1; c < columns && columns > 2; ++c) r.SeriesNames.push_back(rows->field(c).name());
  // Values holds all of the first series, then the next. Rows (A, 1, 2) and (B, 3, 4) give 1, 3,
  // 2, 4.
  for (const std::vector<double>& values : series) r.Values.insert(r.Values.end(), values.begin(), values.end());
  return r;
}

// The record options, given with a CHART file or a query.
void applyOptions(const Invocation& call, rpt::TChartDataRec& r) {
  // An option that is not given keeps what the record already has. The range is checked before
  // narrowing, as in integerMember.
  auto byte = [&](std::string_view option, uint8_t& field) {
    if (auto v = call.args.value(option)) {
      int32_t n = parseIntegerArgument(*v, "--" + std::string(option));
      if (n < 0 || n > 255) throw UsageError("--" + std::string(option) + " must be 0 to 255");
      field = uint8_t(n);
    }
  };
  auto int32 = [&](std::string_view option, int32_t& field) {
    if (auto v = call.args.value(option)) field = parseIntegerArgument(*v, "--" + std::string(option));
  };
  byte("type", r.ChartType);
  int32("style", r.StyleParam);
  byte("legend", r.LegendPos);
  byte("marks", r.MarksMode);
  byte("wrap", r.LabelWrap);
  int32("width", r.Width);
  int32("height", r.Height);
  if (auto title = call.args.value("title")) r.Title = call.encoding.in(*title);
}

std::string fileBytes(const std::string& path) {
  // A file that cannot be opened reads as an empty string, and runChart relies on that to notice a
  // missing picture.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> copyPicture(const std::string& from, const std::string& to) {
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  std::string bytes = fileBytes(from);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Output is buffered, so a failed write may show only on flush. The stream is also in a failed
  // state here if it could not be opened.
  if (!out.flush()) return "cannot write " + to;
  return std::nullopt;
}

}  // namespace

Outcome runChart(const Invocation& call) {
  bool fromQuery = call.args.has("sql");
  // The number of arguments is checked first, because the code below reads them by position.
  if (call.args.positionals().size() != (fromQuery ? 2u : 1u)) {
    throw UsageError(fromQuery ? "chart --sql takes DATABASE and SQL" : "chart takes one CHART file");
  }
  rpt::TChartDataRec record;
  try {
    // A DataError, such as too many rows, becomes an error in the JSON outcome; a UsageError
    // passes this handler and goes to the caller.
    record = fromQuery ? recordFromQuery(call) : recordFromJson(readInputFile(call.args.positionals()[0]), call.encoding);
  } catch (const zp::DataError& error) {
    return objectOutcome(call.encoding.out(error.what()), [](JsonWriter&) {});
  }
  // Applied after the record is built, so --width 600 wins over both the Width of a CHART file and
  // the default for queries.
  applyOptions(call, record);
  bool colour = !call.args.has("mono");

  // The model is configured from a copy: drawing wraps the record's labels.
  rpt::TChartDataRec modelRecord = record;
  zp::Chart model(record.Width, record.Height);
  bool seriesMade = true;
  std::optional<std::string> why;
  try {
    rpt::ConfigureChart(modelRecord, colour, model);
  } catch (const rpt::ChartSeriesError& error) {
    // Only this error makes the model null in the output. After another exception the model is
    // still written, as far as it was configured.
    seriesMade = false;
    why = std::string("the chart's series cannot be created: ") + error.what();
  } catch (const std::exception& error) {
    why = call.encoding.out(error.what());
  }

  std::string file;
  // Drawing is tried even when configuring the model failed. The reason kept above is used only if
  // no picture results.
  bool failed = rpt::BuildChartTmpFile(record, colour, file);
  std::optional<std::string> error;
  // An empty file counts as a failure too, even when the call itself reports success.
  if (failed || fileBytes(file).empty()) {
    error = "no picture was written" + (why ? ": " + *why : std::string());
  } else if (auto out = call.args.value("o")) {
    // Copying happens only once there is a picture, and a failed copy becomes the error of the
    // outcome.
    error = copyPicture(file, *out);
  }
  return objectOutcome(error, [&](JsonWriter& json) {
    json.key("failed").boolean(failed);
    json.key("file").string(file);  // a path: bytes, never converted
    if (call.args.has("model")) {
      json.key("chart");
      if (seriesMade)
        writeChartModel(json, call.encoding, model);
      else
        json.null();
    }
  });
}

}  // namespace rpttool
