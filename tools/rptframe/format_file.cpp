/*
 * Turns a JSON text into a report format record and loads the pictures and streams it names.
 * readFormatFile decodes and parses the text, then fills one heap-allocated FormatFile in three
 * passes: scalars, element arrays, and the objects the record points at. A MemberReader is handed
 * through the passes; its overloaded assign methods pick the conversion from the type of the
 * target field, so the read functions just pair keys with fields. A problem with a member ends in
 * fail, which throws UsageError. Keys that no pass looks up are ignored.
 */
#include "tools/rptframe/format_file.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/gui/image_file_error.h"
#include "platform/gui/picture.h"
#include "platform/gui/png.h"
#include "platform/sys/gbk.h"

namespace rpttool {

namespace {

using nlohmann::json;

// Reads the members of the file's objects into records; every failure names
// the file and the member's path ("Texts[2].Left").
class MemberReader {
 public:
  // folder_ is computed from file_, the member, because the parameter has been moved from by then.
  // This relies on file_ being declared before folder_. The encoding is kept by reference and must
  // outlive the reader.
  MemberReader(std::string file, const Encoding& encoding)
      : file_(std::move(file)), encoding_(encoding), folder_(std::filesystem::path(file_).parent_path()) {}

  // A missing key leaves out untouched, so the record keeps its default. A null is not a missing
  // key: it goes to assign, which refuses it.
  template <typename T>
  void member(const json& object, std::string_view key, T& out, const std::string& path) const {
    auto it = object.find(key);
    if (it != object.end()) assign(*it, out, path + std::string(key));
  }

  // The objects of array member key, each read by readOne(element, index, path);
  // "Cells" may also come as an array of rows. Returns the number read.
  template <typename T, typename ReadOne>
  int32_t array(const json& object, std::string_view key, std::vector<T>& out, ReadOne&& readOne) const {
    // A missing array gives 0 and leaves out as it was; a member that is present but no array is
    // an error.
    auto it = object.find(key);
    if (it == object.end()) return 0;
    const std::string path(key);
    if (!it->is_array()) fail(path, "expected an array");
    // Flattens one level of nesting by collecting pointers into the document, which must not
    // change meanwhile. For [[a,b],[c]] the items are a, b, c, so c has index 2 and its errors are
    // reported under [2], not under row and column. An array nested deeper is refused below as not
    // being an object.
    std::vector<const json*> items;
    for (const json& item : *it) {
      if (item.is_array()) {
        for (const json& inner : item) items.push_back(&inner);  // a row of cells
      } else {
        items.push_back(&item);
      }
    }
    // Sized before any element is read, so the references passed to readOne stay valid. An empty
    // object {} still takes up its place with default values.
    out.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      std::string itemPath = path + "[" + std::to_string(i) + "].";
      if (!items[i]->is_object()) fail(itemPath, "expected an object");
      readOne(*items[i], out[i], i, itemPath);
    }
    return int32_t(items.size());
  }

  // The bytes of the file a member names, relative to the format file.
  zp::ByteArray fileBytes(const json& value, const std::string& path) const {
    // Resolved outside the try block, so a value that is no file name keeps its own message and is
    // not reported as an unreadable file.
    std::string name = pathOf(value, path);
    try {
      std::string bytes = readInputFile(name);
      return zp::ByteArray(bytes.begin(), bytes.end());
    } catch (const UsageError&) {
      fail(path, "cannot read the file " + name);
    }
  }

  // A picture file (JPEG or PNG) a member names.
  zp::Picture picture(const json& value, const std::string& path) const {
    zp::Picture picture;
    zp::ByteArray bytes = fileBytes(value, path);
    try {
      // The content decides, not the file extension: FF D8 is the start marker of a JPEG.
      // Everything else, an empty file included, goes to the PNG loader, which opens the path
      // itself instead of using the bytes read here.
      if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        picture.loadJpeg(bytes);
      } else {
        picture.setBitmap(zp::loadPng(pathOf(value, path)));
      }
    } catch (const zp::ImageFileError& error) {
      fail(path, std::string("holds no picture: ") + error.what());
    }
    return picture;
  }

  void assign(const json& v, bool& out, const std::string& path) const {
    if (v.is_boolean()) {
      out = v.get<bool>();
    } else {
      // Besides true and false, 0 and 1 are accepted; 2 is out of range rather than true.
      out = integer(v, path, 0, 1) != 0;
    }
  }
  // The range is checked before the cast, so 256 is refused instead of wrapping to 0.
  void assign(const json& v, uint8_t& out, const std::string& path) const { out = uint8_t(integer(v, path, 0, 255)); }
  void assign(const json& v, int32_t& out, const std::string& path) const {
    out = int32_t(integer(v, path, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  }
  // Option words and colours: any 32-bit value, negative or not; colours also as "#RRGGBB".
  void assign(const json& v, uint32_t& out, const std::string& path) const {
    if (v.is_string()) {
      out = colour(v.get<std::string>(), path);
    } else {
      // The limits span both the signed and the unsigned 32-bit range, and the cast wraps
      // negatives: -1 is stored as 4294967295.
      out = uint32_t(integer(v, path, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max()));
    }
  }
  void assign(const json& v, double& out, const std::string& path) const {
    if (!v.is_number()) fail(path, "expected a number");
    out = v.get<double>();
  }
  void assign(const json& v, std::string& out, const std::string& path) const {
    if (!v.is_string()) fail(path, "expected a string");
    // The document is UTF-8 by now with either encoding, because readFormatFile converts GBK input
    // first, so this conversion to GBK is right for both.
    out = zp::utf8ToGbk(v.get<std::string>());
  }
  void assign(const json& v, rpt::TEditType& out, const std::string& path) const {
    // Accepts the state's name or its number. Both results go through the same range test, which
    // also guards the cast to the enum.
    int value = v.is_string() ? rpt::editTypeOf(v.get<std::string>()) : int(integer(v, path, 0, 255));
    if (value < 0 || value >= rpt::kEditTypeCount) fail(path, "expected an editor state (etNone ... etDraPic)");
    out = rpt::TEditType(value);
  }
  void assign(const json& v, zp::Rect& out, const std::string& path) const {
    if (!v.is_array() || v.size() != 4) fail(path, "expected [left, top, right, bottom]");
    int32_t sides[4];
    // Each side gets the 32-bit check and its own path, such as "BandRect[2]". out is set only
    // after all four have passed.
    for (size_t i = 0; i < 4; ++i) assign(v[i], sides[i], path + "[" + std::to_string(i) + "]");
    out = {sides[0], sides[1], sides[2], sides[3]};
  }
  void assign(const json& v, zp::Font& out, const std::string& path) const {
    if (!v.is_object()) fail(path, "expected {\"name\":S,\"size\":N,\"style\":N}");
    std::string name;
    double size = 0;
    // charset and color start from the font's current values, so leaving them out keeps those.
    // name, size and style start empty or 0, so leaving them out resets them.
    uint8_t style = 0, charset = out.charset();
    uint32_t color = out.color();
    member(v, "name", name, path + ".");
    member(v, "size", size, path + ".");
    member(v, "style", style, path + ".");
    member(v, "charset", charset, path + ".");
    member(v, "color", color, path + ".");
    out.setName(name);
    // Fractional sizes are rounded to whole ones, halves away from zero: 10.5 becomes 11.
    out.setSize(int(std::lround(size)));
    out.setStyles(style);
    out.setCharset(charset);
    out.setColor(color);
  }

  [[noreturn]] void fail(const std::string& path, const std::string& reason) const {
    throw UsageError("format file " + file_ + ": " + path + ": " + reason);
  }

 private:
  // The parser stores non-negative integers as unsigned, negative ones as signed and numbers with
  // a fraction or exponent as floating point, hence three branches. A whole float is accepted, so
  // 70.0 passes as 70 while 70.5 fails.
  int64_t integer(const json& v, const std::string& path, int64_t min, int64_t max) const {
    if (v.is_number_unsigned()) {
      // Compared as unsigned, so a value above the int64 range is refused before the cast could
      // turn it negative. The minimum needs no test here because callers pass one of 0 or less.
      if (v.get<uint64_t>() > uint64_t(max)) fail(path, "out of range");
      return int64_t(v.get<uint64_t>());
    }
    if (v.is_number_integer()) {
      if (v.get<int64_t>() < min || v.get<int64_t>() > max) fail(path, "out of range");
      return v.get<int64_t>();
    }
    if (!v.is_number_float() || v.get<double>() != std::floor(v.get<double>())) fail(path, "expected an integer");
    if (v.get<double>() < double(min) || v.get<double>() > double(max)) fail(path, "out of range");
    return int64_t(v.get<double>());
  }

  uint32_t colour(const std::string& text, const std::string& path) const {
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // The whole text is checked first, so the stoul below cannot throw or stop early at a bad
    // character.
    if (text.size() != 7 || text[0] != '#' || !std::all_of(text.begin() + 1, text.end(), hex)) {
      fail(path, "expected a number or \"#RRGGBB\", not \"" + text + "\"");
    }
    uint32_t rgb = uint32_t(std::stoul(text.substr(1), nullptr, 16));
    // Each cast keeps the low eight bits. "#FF8000" is 0xFF8000, which gives red 0xFF, green 0x80
    // (from 0xFF80) and blue 0x00.
    return zp::rgb(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
  }

  std::string pathOf(const json& value, const std::string& path) const {
    if (!value.is_string()) fail(path, "expected a file name");
    std::string name = value.get<std::string>();
    // File names are bytes: with --encoding gbk the file held GBK, which was read as UTF-8.
    if (encoding_.passesGbkThrough()) name = zp::utf8ToGbk(name);
    std::filesystem::path p(name);
    // With the format file at forms/a.json, "logo.png" becomes forms/logo.png. A format file given
    // without a folder leaves folder_ empty, so the name is then relative to the working
    // directory.
    return (p.is_absolute() ? p : folder_ / p).string();
  }

  std::string file_;
  const Encoding& encoding_;
  std::filesystem::path folder_;
};

// Serves both "Cols" and "Rows", which share one record type. p already ends in a dot, as in
// "Rows[1].", so the key can be appended directly.
void readColumn(const MemberReader& r, const json& o, rpt::RColumnRec& c, const std::string& p) {
  r.member(o, "StartPos", c.StartPos, p);
  r.member(o, "EndPos", c.EndPos, p);
  r.member(o, "BandFlags", c.BandFlags, p);
  r.member(o, "Caption", c.Caption, p);
  r.member(o, "Extent", c.Extent, p);
}

void readCell(const MemberReader& r, const json& o, rpt::RCellRec& c, const std::string& p) {
  r.member(o, "BottomStyle", c.BottomStyle, p);
  r.member(o, "BottomWidth", c.BottomWidth, p);
  r.member(o, "BottomColor", c.BottomColor, p);
  r.member(o, "RightStyle", c.RightStyle, p);
  r.member(o, "RightWidth", c.RightWidth, p);
  r.member(o, "RightColor", c.RightColor, p);
  r.member(o, "FontName", c.FontName, p);
  r.member(o, "FontColor", c.FontColor, p);
  r.member(o, "FontSize", c.FontSize, p);
  r.member(o, "FontStyle", c.FontStyle, p);
  r.member(o, "Text", c.Text, p);
  r.member(o, "Options", c.Options, p);
}

// A template, so that field, shape and map records can share it; it needs nothing of Element but
// the four sides.
template <typename Element>
void readRectangle(const MemberReader& r, const json& o, Element& e, const std::string& p) {
  r.member(o, "Left", e.Left, p);
  r.member(o, "Top", e.Top, p);
  r.member(o, "Right", e.Right, p);
  r.member(o, "Bottom", e.Bottom, p);
}

void readField(const MemberReader& r, const json& o, rpt::RFieldRec& f, const std::string& p) {
  readRectangle(r, o, f, p);
  r.member(o, "FontName", f.FontName, p);
  r.member(o, "FontColor", f.FontColor, p);
  r.member(o, "FontSize", f.FontSize, p);
  r.member(o, "FontStyle", f.FontStyle, p);
  r.member(o, "Text", f.Text, p);
  r.member(o, "Options", f.Options, p);
}

void readShape(const MemberReader& r, const json& o, rpt::RShapeRec& s, const std::string& p) {
  readRectangle(r, o, s, p);
  r.member(o, "PenStyle", s.PenStyle, p);
  r.member(o, "PenWidth", s.PenWidth, p);
  r.member(o, "PenColor", s.PenColor, p);
}

void readMap(const MemberReader& r, const json& o, rpt::RMapRec& m, const std::string& p) {
  readRectangle(r, o, m, p);
  r.member(o, "Text", m.Text, p);
  r.member(o, "Options", m.Options, p);
}

// Reads an array member of records with read(reader, object, record, path).
template <typename T, typename Read>
int32_t records(const MemberReader& r, const json& doc, std::string_view key, std::vector<T>& out, Read read) {
  // Adapts a plain read function to the callback of MemberReader::array and drops the index, which
  // these readers do not use.
  return r.array(doc, key, out, [&](const json& o, T& rec, size_t, const std::string& p) { read(r, o, rec, p); });
}

void readScalars(const MemberReader& r, const json& doc, rpt::TFEditDataRec& f) {
  // The empty prefix makes errors name a top-level member by its key alone.
  const std::string top;
  r.member(doc, "PageWidth", f.PageWidth, top);
  r.member(doc, "PageHeight", f.PageHeight, top);
  r.member(doc, "ScrollX", f.ScrollX, top);
  r.member(doc, "ScrollY", f.ScrollY, top);
  r.member(doc, "RulerOriginX", f.RulerOriginX, top);
  r.member(doc, "ShowGrid", f.ShowGrid, top);
  r.member(doc, "LayoutKind", f.LayoutKind, top);
  r.member(doc, "MoveLeft", f.MoveLeft, top);
  r.member(doc, "MoveRight", f.MoveRight, top);
  r.member(doc, "MoveUp", f.MoveUp, top);
  r.member(doc, "MoveDown", f.MoveDown, top);
  r.member(doc, "PicPlaceholders", f.PicPlaceholders, top);
  r.member(doc, "EditType", f.EditType, top);
  r.member(doc, "RulerDragX", f.RulerDragX, top);
  r.member(doc, "RulerDragY", f.RulerDragY, top);
  r.member(doc, "SelCol", f.SelCol, top);
  r.member(doc, "SelRow", f.SelRow, top);
  r.member(doc, "LineEndX", f.LineEndX, top);
  r.member(doc, "LineEndY", f.LineEndY, top);
  r.member(doc, "MarkCol", f.MarkCol, top);
  r.member(doc, "MarkRow", f.MarkRow, top);
  r.member(doc, "SelText", f.SelText, top);
  r.member(doc, "SelField", f.SelField, top);
  r.member(doc, "SelRect", f.SelRect, top);
  r.member(doc, "SelLine", f.SelLine, top);
  r.member(doc, "SelMap", f.SelMap, top);
  r.member(doc, "SelPic", f.SelPic, top);
  r.member(doc, "LineStartX", f.LineStartX, top);
  r.member(doc, "LineStartY", f.LineStartY, top);
  r.member(doc, "BandRect", f.BandRect, top);
  r.member(doc, "ValidRect", f.ValidRect, top);
  r.member(doc, "GrabX", f.GrabX, top);
  r.member(doc, "GrabY", f.GrabY, top);
  r.member(doc, "MouseX", f.MouseX, top);
  r.member(doc, "MouseY", f.MouseY, top);
  r.member(doc, "HeaderHeight", f.HeaderHeight, top);
  r.member(doc, "FooterHeight", f.FooterHeight, top);
}

// The element arrays; each counter defaults to its array's length and may be given.
void readElements(const MemberReader& r, const json& doc, FormatFile& file) {
  rpt::TFEditDataRec& f = file.format;
  f.ColCount = records(r, doc, "Cols", f.Cols, readColumn);
  f.RowCount = records(r, doc, "Rows", f.Rows, readColumn);
  // Cells have no counter in the record, so the number read is dropped here.
  records(r, doc, "Cells", f.Cells, readCell);
  f.TextCount = records(r, doc, "Texts", f.Texts, readField);
  f.FieldCount = records(r, doc, "Fields", f.Fields, readField);
  f.RectCount = records(r, doc, "Rects", f.Rects, readShape);
  f.LineCount = records(r, doc, "Lines", f.Lines, readShape);
  f.MapCount = records(r, doc, "Maps", f.Maps, readMap);
  f.PicCount = r.array(doc, "Pics", f.Pics, [&](const json& o, rpt::RMapRec& pic, size_t, const std::string& p) {
    readMap(r, o, pic, p);
    // A holder is added for every picture, even one without "image", so that holder i belongs to
    // Pics[i].
    auto holder = std::make_unique<rpt::PictureHolder>();
    if (auto image = o.find("image"); image != o.end()) holder->assign(r.picture(*image, p + "image"));
    file.picHolders.push_back(std::move(holder));
  });
  // Raw pointers for the record; the holders stay owned by picHolders. They live on the heap, so
  // growth of that vector did not move them.
  for (auto& holder : file.picHolders) f.PicImages.push_back(holder.get());
  const std::string top;
  // Must follow the arrays, or the lengths would overwrite the given counters. Three Texts with
  // "TextCount": 2 leave TextCount at 2 and all three records in Texts.
  for (auto [key, counter] : {std::pair{"ColCount", &f.ColCount}, {"RowCount", &f.RowCount},
                              {"TextCount", &f.TextCount}, {"FieldCount", &f.FieldCount},
                              {"RectCount", &f.RectCount}, {"LineCount", &f.LineCount},
                              {"MapCount", &f.MapCount}, {"PicCount", &f.PicCount}}) {
    r.member(doc, key, *counter, top);
  }
}

void readReferences(const MemberReader& r, const json& doc, FormatFile& file) {
  rpt::TFEditDataRec& f = file.format;
  // DefaultFont and the two streams are pointed at only when their key is present; otherwise the
  // record's pointer keeps its default.
  if (auto font = doc.find("DefaultFont"); font != doc.end()) {
    r.assign(*font, file.defaultFont, "DefaultFont");
    f.DefaultFont = &file.defaultFont;
  }
  if (auto stream = doc.find("PicStream1"); stream != doc.end()) {
    file.picStream1 = r.fileBytes(*stream, "PicStream1");
    f.PicStream1 = &file.picStream1;
  }
  if (auto stream = doc.find("PicStream2"); stream != doc.end()) {
    file.picStream2 = r.fileBytes(*stream, "PicStream2");
    f.PicStream2 = &file.picStream2;
  }
  // Set without regard to the document: no key fills these two holders, but the record can refer
  // to them.
  f.PicImage1 = &file.picImage1;
  f.PicImage2 = &file.picImage2;
}

}  // namespace

std::unique_ptr<FormatFile> readFormatFile(const std::string& path, const Encoding& encoding) {
  std::string text = readInputFile(path);
  // Converted before parsing, since JSON must be UTF-8. The second byte of a GBK character can
  // also be 0x5C, which the parser would take for a backslash escape.
  if (encoding.passesGbkThrough()) text = zp::gbkToUtf8(text);
  MemberReader reader(path, encoding);
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& error) {
    reader.fail("(document)", error.what());
  }
  if (!doc.is_object()) reader.fail("(document)", "expected a JSON object");
  // Allocated before any pass runs, because readElements and readReferences store addresses inside
  // it. If a pass throws, the unique_ptr releases it.
  auto file = std::make_unique<FormatFile>();
  readScalars(reader, doc, file->format);
  readElements(reader, doc, *file);
  readReferences(reader, doc, *file);
  return file;
}

}  // namespace rpttool
