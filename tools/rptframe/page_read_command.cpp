// rptframe page-read PAGE [--index N] [--data D=FILE ...] [--font NAME,SIZE] [--link-names]
#include <memory>

#include "rptframe/layout/page_data.h"
#include "tools/rptframe/commands.h"

namespace rpttool {

namespace {

// The highest data entry a picture line can name (six digits).
constexpr int32_t kMaxDataEntry = 999999;
// Applies when --font is absent; a given --font replaces both name and size.
constexpr int kDefaultFontPoints = 9;

// Grows the array just far enough and fills the gap with nulls: with 3 entries, storing entry 5
// makes the size 6 and leaves 3 and 4 null. A negative entry is dropped, and an occupied one is
// overwritten.
void putEntry(zp::AnyArray& data, int64_t entry, zp::Variant value) {
  if (entry < 0) return;
  if (data.size() <= size_t(entry)) data.resize(size_t(entry) + 1, zp::Variant::null());
  data[size_t(entry)] = std::move(value);
}

// Takes the content byte for byte, zero bytes included, with no change of encoding, as picture
// files need.
zp::Variant bytesOf(const std::string& text) { return zp::Variant::bytes(zp::ByteArray(text.begin(), text.end())); }

// Entry N + 2 holds the page's element lines; each --data D=FILE the bytes of FILE.
// The array is as long as its highest entry, so both stay within the entries
// a picture line can name; an entry taken by the page takes no picture.
zp::AnyArray pageData(const Invocation& call, int32_t index, size_t positional) {
  // Computed in 64 bits because --index may be as large as an int32_t allows, and adding 2 there
  // would overflow before the limit is tested.
  const int64_t pageEntry = int64_t(index) + 2;
  if (pageEntry > kMaxDataEntry) throw UsageError("--index must be at most 999997 (the page lies in entry N + 2)");
  zp::AnyArray data;
  putEntry(data, pageEntry, bytesOf(inputText(call, positional)));
  for (const std::string& definition : call.args.values("data")) {
    // Splits at the first equals sign, so the file name may contain more of them. Position 0 means
    // the entry number is missing.
    size_t eq = definition.find('=');
    if (eq == 0 || eq == std::string::npos) throw UsageError("--data needs D=FILE, not \"" + definition + "\"");
    int32_t entry = parseIntegerArgument(definition.substr(0, eq), "the entry of --data");
    // Checked before the file is read and before putEntry, which would otherwise resize the array
    // to whatever number was given.
    if (entry < 0 || entry > kMaxDataEntry) throw UsageError("the entry of --data must lie in 0 ... 999999");
    if (entry == pageEntry) {
      throw UsageError("--data " + std::to_string(entry) + " names the page's own entry (--index + 2)");
    }
    // If two definitions name the same entry, the one handled later replaces the earlier.
    putEntry(data, entry, bytesOf(readInputFile(definition.substr(eq + 1))));
  }
  return data;
}

// --font NAME,SIZE (the name may hold commas: the size follows the last one).
zp::Font pageFont(const Invocation& call) {
  zp::Font font("宋体", 0);
  font.setSize(kDefaultFontPoints);
  if (std::optional<std::string> given = call.args.value("font")) {
    // "A,B,12" gives the name "A,B" and the size 12. A comma at position 0 would leave the name
    // empty and is refused.
    size_t comma = given->rfind(',');
    if (comma == std::string::npos || comma == 0) throw UsageError("--font needs NAME,SIZE, not \"" + *given + "\"");
    font.setName(call.encoding.in(given->substr(0, comma)));
    font.setSize(parseIntegerArgument(given->substr(comma + 1), "the size of --font"));
  }
  return font;
}

// Adds four members to an object the caller has opened; cells, shapes and pictures all begin with
// them.
void writeRectangle(JsonWriter& json, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  json.key("Left").integer(left).key("Top").integer(top).key("Right").integer(right).key("Bottom").integer(bottom);
}

void writeCells(JsonWriter& json, const Encoding& enc, const rpt::TRModiDataRec& page) {
  json.key("Cells").beginArray();
  // The list is taken together with CellCount, the same number runPageRead prints, instead of
  // looping over the bare vector. Shapes and pictures do likewise with their counts.
  for (const rpt::RMCellRec& c : rpt::counted(page.Cells, page.CellCount)) {
    json.beginObject();
    writeRectangle(json, c.Left, c.Top, c.Right, c.Bottom);
    json.key("Kind").integer(c.Kind).key("FontName").string(enc.out(c.FontName));
    json.key("Charset").integer(c.Charset).key("FontColor").integer(c.FontColor);
    json.key("FontSize").number(c.FontSize).key("FontStyle").integer(c.FontStyle);
    json.key("Text").string(enc.out(c.Text)).key("CellType").integer(c.CellType);
    json.key("ValueKind").integer(c.ValueKind).key("LinkName").string(enc.out(c.LinkName));
    json.key("Options").integer(c.Options);
    json.endObject();
  }
  json.endArray();
}

// Serves both lines and rectangles, which share one record type; the caller chooses the key and
// the matching count.
void writeShapes(JsonWriter& json, std::string_view key, const std::vector<rpt::RShapeRec>& shapes, int32_t count) {
  json.key(key).beginArray();
  for (const rpt::RShapeRec& s : rpt::counted(shapes, count)) {
    json.beginObject();
    writeRectangle(json, s.Left, s.Top, s.Right, s.Bottom);
    json.key("PenStyle").integer(s.PenStyle).key("PenWidth").number(s.PenWidth).key("PenColor").integer(s.PenColor);
    json.endObject();
  }
  json.endArray();
}

void writePictures(JsonWriter& json, const Encoding& enc, const rpt::TRModiDataRec& page) {
  json.key("Pics").beginArray();
  auto pics = rpt::counted(page.Pics, page.PicCount);
  for (size_t i = 0; i < pics.size(); ++i) {
    const rpt::RMapRec& p = pics[i];
    // PicImages may be shorter than the picture list or hold a null pointer. Either way the
    // picture is still listed, with width and height 0.
    const rpt::ImageHolder* holder = i < page.PicImages.size() ? page.PicImages[i] : nullptr;
    json.beginObject();
    writeRectangle(json, p.Left, p.Top, p.Right, p.Bottom);
    json.key("Text").string(enc.out(p.Text)).key("Options").integer(p.Options);
    json.key("Width").integer(holder ? holder->width() : 0).key("Height").integer(holder ? holder->height() : 0);
    json.endObject();
  }
  json.endArray();
}

}  // namespace

// Fills page and slots, which belong to the caller. slots owns the image holders, so keep it alive
// as long as page is in use: writePictures reaches holders through plain pointers.
std::optional<std::string> readPageArgument(const Invocation& call, rpt::TRModiDataRec& page,
                                            std::vector<std::unique_ptr<rpt::ImageHolder>>& slots,
                                            size_t positional) {
  std::optional<std::string> indexText = call.args.value("index");
  int32_t index = indexText ? parseIntegerArgument(*indexText, "--index") : 0;
  // The options are worked through before the guarded call below, so a UsageError from them leaves
  // this function directly instead of becoming its returned error.
  zp::AnyArray data = pageData(call, index, positional);
  zp::Font font = pageFont(call);
  page.UseLinkNames = call.args.has("link-names");
  // The slots must exist before the page is read, as the reader is handed the vector at this full
  // size; unused ones stay null.
  slots.resize(rpt::kMaxPagePictures);
  return definitionFailure(call.encoding, [&] { rpt::PreviewPageDataRead(data, index, font, page, slots); });
}

std::optional<std::string> readSelectedPageArgument(const Invocation& call, rpt::TRModiDataRec& page,
                                                    std::vector<std::unique_ptr<rpt::ImageHolder>>& slots) {
  std::optional<std::string> error = readPageArgument(call, page, slots);
  if (std::optional<std::string> select = call.args.value("select")) {
    // Set after the page has been read, so reading cannot overwrite the selection. This happens
    // even when reading failed, and the read error is still returned.
    page.ModiType = rpt::emCellSel;
    page.SelCell = parseIntegerArgument(*select, "--select");
  }
  return error;
}

Outcome runPageRead(const Invocation& call) {
  rpt::TRModiDataRec page;
  std::vector<std::unique_ptr<rpt::ImageHolder>> slots;
  auto error = readPageArgument(call, page, slots);
  // After a failure the counts and lists are written just the same, showing what page holds at
  // that point beside the error.
  return objectOutcome(std::move(error), [&](JsonWriter& json) {
    json.key("CellCount").integer(page.CellCount).key("PicCount").integer(page.PicCount);
    json.key("LineCount").integer(page.LineCount).key("RectCount").integer(page.RectCount);
    writeCells(json, call.encoding, page);
    writeShapes(json, "Lines", page.Lines, page.LineCount);
    writeShapes(json, "Rects", page.Rects, page.RectCount);
    writePictures(json, call.encoding, page);
  });
}

}  // namespace rpttool
