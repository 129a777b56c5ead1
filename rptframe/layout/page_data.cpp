/*
 * Reads one page's text block out of a data array and adds its elements to a page record. The
 * block is split into lines, and a line's prefix decides which reader takes it; values sit at
 * fixed positions or after named keys. Picture lines point to further array entries, whose JPEG
 * bytes are decoded into new holders that the caller's slots own and the page only points to. The
 * page's counters say where to append, so they must be set beforehand. A malformed field throws a
 * PageDataError and leaves the elements already read in the page.
 */
#include "rptframe/layout/page_data.h"

#include <stdexcept>
#include <string>

#include "platform/gui/image_file_error.h"
#include "platform/gui/picture.h"
#include "platform/sys/string_list.h"
#include "rptframe/definitions/definition_text.h"

namespace rpt {

namespace {

// The prefix length fixes the first field's position: the 6 characters here put it at 7, the 5 of
// the picture prefix put it at 6.
constexpr std::string_view kCellPrefix = "CELL:(";
constexpr std::string_view kTextPrefix = "TEXT:(";
constexpr std::string_view kFieldPrefix = "FLDT:(";
constexpr std::string_view kLinePrefix = "LINE:(";
constexpr std::string_view kRectPrefix = "RECT:(";
constexpr std::string_view kPicturePrefix = "BMP:(";

// The comma belongs to the key, so a name matches only right after a comma.
constexpr std::string_view kLinkKey = ",rCellLTN=";
constexpr std::string_view kNameKey = ",fName=";
constexpr std::string_view kSizeKey = ",fSize=";
constexpr std::string_view kCharsetKey = ",fCharset=";
constexpr std::string_view kColorKey = ",fColor=";
constexpr std::string_view kStyleKey = ",fStyle=";
constexpr std::string_view kOptionsKey = ",Options=";
constexpr std::string_view kTypeKey = ",type=";
constexpr std::string_view kRowsKey = ",fRows=";
constexpr std::string_view kFormulaKey = ",Formula=";

constexpr int32_t kArrayStep = 10;
constexpr double kDefaultPenWidth = 1.0;
constexpr std::string_view kLineBreak = "\r\n";

// At most count bytes of text from offset on; empty past its end.
std::string_view piece(std::string_view text, size_t offset, size_t count = std::string_view::npos) {
  // substr throws when the offset lies past the end; this test gives an empty piece instead.
  return offset < text.size() ? text.substr(offset, count) : std::string_view();
}

// One element line: fields by 1-based position and key values, none of them
// reaching past the end of the line. Failures name the line.
class ElementLine {
 public:
  ElementLine(std::string_view text, int number) : text_(text), number_(number) {}

  std::string_view text() const { return text_; }
  int number() const { return number_; }

  // count bytes from position pos (fewer at the end of the line).
  std::string_view at(size_t pos, size_t count) const {
    return pos >= 1 && pos <= text_.size() ? text_.substr(pos - 1, count) : std::string_view();
  }
  // count bytes after the first occurrence of key; nullopt without the key.
  std::optional<std::string_view> keyValue(std::string_view key, size_t count = std::string_view::npos) const {
    size_t found = text_.find(key);
    if (found == std::string_view::npos) return std::nullopt;
    return piece(text_, found + key.size(), count);
  }

  int64_t integer(std::string_view value, std::string_view field) const {
    // Trims padding on the right only. A blank value reaches toInt64 as an empty string.
    size_t end = value.find_last_not_of(' ');
    try {
      return toInt64(value.substr(0, end == std::string_view::npos ? 0 : end + 1), field);
    } catch (const ConvertError&) {
      throw PageDataError(number_, field, value, "is not a valid integer value");
    }
  }
  int64_t integerAt(size_t pos, size_t count, std::string_view field) const { return integer(at(pos, count), field); }

  [[noreturn]] void fail(std::string_view field, std::string_view value, std::string_view reason) const {
    throw PageDataError(number_, field, value, reason);
  }

 private:
  std::string_view text_;
  int number_;
};

std::optional<double> realValue(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  // A blank field gives no value, so callers keep their default.
  if (first == std::string_view::npos) return std::nullopt;
  size_t last = text.find_last_not_of(' ');
  return toFloat(text.substr(first, last - first + 1));
}

// Cuts to the low bits without failing: -1 becomes 0xFFFFFFFF here, and low8 turns 390 into 134.
uint32_t low32(int64_t value) { return static_cast<uint32_t>(value); }
uint8_t low8(int64_t value) { return static_cast<uint8_t>(value); }

// Grows array by kArrayStep entries when its counter has reached its size.
template <typename T>
void makeRoomAt(std::vector<T>& array, int32_t counter, int32_t step = kArrayStep) {
  // With counter 10 and size 10 the array grows to 20. Entries past the counter are only spare
  // room, so the counter, not size(), tells how many elements exist.
  if (array.size() <= size_t(counter)) array.resize(size_t(counter) + size_t(step));
}

// The rectangle fields of a line whose first field starts at position first.
template <typename Element>
void readRectangle(const ElementLine& line, size_t first, Element& element) {
  // A field is 4 characters plus one separator: with first = 7 the four are read from positions
  // 7-10, 12-15, 17-20 and 22-25.
  element.Left = int32_t(line.integerAt(first, 4, "Left"));
  element.Top = int32_t(line.integerAt(first + 5, 4, "Top"));
  element.Right = int32_t(line.integerAt(first + 10, 4, "Right"));
  element.Bottom = int32_t(line.integerAt(first + 15, 4, "Bottom"));
}

// Sets the values a cell keeps when its line lacks the matching key.
RMCellRec templateOf(const zp::Font& font) {
  RMCellRec cell;
  cell.Kind = mkCell;
  cell.FontName = shortText(font.name());
  cell.FontSize = font.size();
  cell.Charset = font.charset();
  cell.FontColor = font.color();
  cell.ValueKind = 1;
  return cell;
}

uint8_t kindOf(std::string_view line) {
  if (line.starts_with(kTextPrefix)) return mkText;
  if (line.starts_with(kFieldPrefix)) return mkField;
  return mkCell;
}

class PageReader {
 public:
  PageReader(const zp::AnyArray& data, const zp::Font& font, TRModiDataRec& page, ImageSlots images,
             const ImageHolderFactory& newHolder)
      : data_(data), template_(templateOf(font)), page_(page), images_(images), newHolder_(newHolder) {}

  void read(const zp::StringList& lines) {
    for (int i = 0; i < lines.count(); ++i) {
      const std::string& text = lines[i];
      ElementLine line(text, i + 1);
      if (text.starts_with(kCellPrefix) || text.starts_with(kTextPrefix) || text.starts_with(kFieldPrefix)) {
        // readCell takes i by reference and moves it over continuation lines, so a text row that
        // looks like an element is not read as one. Lines with an unknown prefix are skipped.
        readCell(line, lines, i);
      } else if (text.starts_with(kLinePrefix)) {
        appendShape(line, page_.Lines, page_.LineCount);
      } else if (text.starts_with(kRectPrefix)) {
        appendShape(line, page_.Rects, page_.RectCount);
      } else if (text.starts_with(kPicturePrefix)) {
        readPicture(line);
      }
    }
  }

 private:
  // Reads a cell, text or field line and the continuation lines of its text;
  // index moves to the last line consumed.
  void readCell(const ElementLine& line, const zp::StringList& lines, int& index) {
    // Filled as a local and stored at the end, so a line that fails adds no cell and leaves the
    // counter alone.
    RMCellRec cell = template_;
    readRectangle(line, 7, cell);
    readFontAndOptions(line, cell);
    if (cell.CellType == 1) cell.Options = withDecimalsCodes(cell.Options, 2);  // integers: 0 decimals
    // A linked cell takes its value kind from the cell type; any other cell goes the opposite way.
    // Type 5 in a link gives kind 3, while an unlinked ",type=0" gives cell type 2.
    if (page_.UseLinkNames && !cell.LinkName.empty()) {
      cell.ValueKind = valueKindOfCellType(cell.CellType, cell.ValueKind);
    } else {
      if (auto type = line.keyValue(kTypeKey, 1)) cell.ValueKind = low8(line.integer(*type, kTypeKey));
      cell.CellType = cellTypeOfValueKind(cell.ValueKind, cell.CellType);
    }
    readText(line, lines, index, cell.Text);
    cell.Kind = kindOf(line.text());
    makeRoomAt(page_.Cells, page_.CellCount);
    page_.Cells[size_t(page_.CellCount++)] = std::move(cell);
  }

  void readFontAndOptions(const ElementLine& line, RMCellRec& cell) const {
    if (page_.UseLinkNames) {
      if (auto link = line.keyValue(kLinkKey)) {
        // The link holds two characters of length, one of type, then the name: "102TotalPrice"
        // gives length 10, type 2 and the name TotalPrice.
        int64_t length = line.integer(piece(*link, 0, 2), kLinkKey);
        cell.CellType = low8(line.integer(piece(*link, 2, 1), kLinkKey));
        cell.LinkName = length > 0 ? shortText(piece(*link, 3, size_t(length))) : std::string();
      }
    }
    if (auto name = line.keyValue(kNameKey)) cell.FontName = shortText(name->substr(0, name->find(',')));
    if (auto size = line.keyValue(kSizeKey, 4)) {
      if (auto points = realValue(*size)) cell.FontSize = *points;
    }
    // The numeric keys take a fixed count of characters, so a shorter value needs padding spaces
    // before the next key.
    if (auto charset = line.keyValue(kCharsetKey, 3)) cell.Charset = low8(line.integer(*charset, kCharsetKey));
    if (auto color = line.keyValue(kColorKey, 10)) cell.FontColor = low32(line.integer(*color, kColorKey));
    if (auto style = line.keyValue(kStyleKey, 3)) cell.FontStyle = low8(line.integer(*style, kStyleKey));
    if (auto options = line.keyValue(kOptionsKey, 10)) cell.Options = low32(line.integer(*options, kOptionsKey));
  }

  // The value kind a linked cell's type code gives: numbers for 0 to 2,
  // texts for 3 and 4, 3 for 5; other codes keep the kind.
  static uint8_t valueKindOfCellType(uint8_t cellType, uint8_t valueKind) {
    if (cellType <= 2) return 0;
    if (cellType <= 4) return 1;
    return cellType == 5 ? 3 : valueKind;
  }
  // Not an exact inverse of valueKindOfCellType: type 0 gives kind 0, which gives type 2. A cell
  // goes through just one of the two.
  static uint8_t cellTypeOfValueKind(uint8_t valueKind, uint8_t cellType) {
    if (valueKind == 0) return 2;
    if (valueKind <= 2) return 4;
    return valueKind == 3 ? 5 : cellType;
  }

  static void readText(const ElementLine& line, const zp::StringList& lines, int& index, std::string& text) {
    int64_t rows = 1;
    std::optional<std::string_view> rowsValue = line.keyValue(kRowsKey, 3);
    if (rowsValue) rows = line.integer(*rowsValue, kRowsKey);
    text = std::string(line.keyValue(kFormulaKey).value_or(std::string_view()));
    if (rows <= 1) return;
    // Checked before any line is taken. With 10 lines and index 7, two lines follow: 3 rows pass
    // and 4 fail.
    if (rows - 1 > lines.count() - 1 - index) {
      line.fail(kRowsKey, *rowsValue,
                "announces more lines than follow (" + std::to_string(lines.count() - 1 - index) + ")");
    }
    for (int64_t n = 1; n < rows; ++n) {
      text += kLineBreak;
      // index ends on the last line used; the loop in read() then steps past it.
      text += lines[++index];
    }
  }

  static void appendShape(const ElementLine& line, std::vector<RShapeRec>& shapes, int32_t& count) {
    RShapeRec shape;
    readRectangle(line, 7, shape);
    shape.PenStyle = low8(line.integerAt(27, 1, "PenStyle"));
    shape.PenWidth = realValue(line.at(29, 3)).value_or(kDefaultPenWidth);
    shape.PenColor = low32(line.integerAt(33, 10, "PenColor"));
    makeRoomAt(shapes, count);
    shapes[size_t(count++)] = shape;
  }

  void readPicture(const ElementLine& line) {
    const int32_t slot = page_.PicCount;
    // Pictures past the limit are ignored before the slots are looked at; running out of slots
    // below the limit is an error.
    if (slot >= kMaxPagePictures) return;
    if (size_t(slot) >= images_.size()) line.fail("Images", line.at(1, 5), "has no image slot left");
    // Assigning frees whatever holder the slot had, so the page gets the new raw pointer right
    // after.
    images_[size_t(slot)] = newHolder_();
    ImageHolder* holder = images_[size_t(slot)].get();
    makeRoomAt(page_.PicImages, slot, 1);
    page_.PicImages[size_t(slot)] = holder;

    RMapRec picture;
    readRectangle(line, 6, picture);
    std::string_view entryText = line.at(26, 6);
    int64_t entry = line.integer(entryText, "Data entry");
    picture.Text = std::string(line.at(33, 10));
    picture.Options = low32(line.integer(picture.Text, "Options"));
    makeRoomAt(page_.Pics, slot);
    page_.Pics[size_t(slot)] = picture;

    holder->assign(decodePicture(line, entryText, entry));
    // Counted last, so a picture that cannot be parsed or decoded is not counted, though its slot
    // is already filled.
    ++page_.PicCount;
  }

  zp::Picture decodePicture(const ElementLine& line, std::string_view entryText, int64_t entry) const {
    // The entry number indexes the data array directly, without the offset of 2 used for page
    // blocks.
    if (entry < 0 || size_t(entry) >= data_.size() || data_[size_t(entry)].type() != zp::VarType::ByteArray) {
      line.fail("picture", entryText, "names a data entry that is not a byte array");
    }
    zp::Picture picture;
    try {
      picture.loadJpeg(data_[size_t(entry)].asBytes());
    } catch (const zp::ImageFileError& error) {
      line.fail("picture", entryText, std::string("holds no JPEG picture: ") + error.what());
    }
    return picture;
  }

  const zp::AnyArray& data_;
  const RMCellRec template_;
  TRModiDataRec& page_;
  ImageSlots images_;
  const ImageHolderFactory& newHolder_;
};

void requireCounters(const TRModiDataRec& page) {
  // Counters are cast to size_t as indexes, where a negative one would become huge.
  if (page.CellCount < 0 || page.PicCount < 0 || page.LineCount < 0 || page.RectCount < 0) {
    throw std::invalid_argument("PreviewPageDataRead: the page has a negative element counter");
  }
}

}  // namespace

PageDataError::PageDataError(int line, std::string_view field, std::string_view text, std::string_view reason)
    : DefinitionError(field, text,
                      "line " + std::to_string(line) + ": " + std::string(field) + " \"" + std::string(text) + "\" " +
                          std::string(reason)),
      line_(line) {}

void PreviewPageDataRead(const zp::AnyArray& Data, int32_t Index, const zp::Font& Font, TRModiDataRec& Page,
                         ImageSlots Images, const ImageHolderFactory& newHolder) {
  // Index 0 means array entry 2. The sum is 64-bit, so even the largest Index cannot overflow.
  const int64_t blockEntry = int64_t(Index) + 2;
  // With no byte array at this entry the call returns quietly and the page stays as it was.
  if (blockEntry < 0 || size_t(blockEntry) >= Data.size()) return;
  const zp::Variant& block = Data[size_t(blockEntry)];
  if (block.type() != zp::VarType::ByteArray) return;
  requireCounters(Page);
  const zp::ByteArray& bytes = block.asBytes();
  zp::StringList lines;
  loadLines(lines, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  PageReader(Data, Font, Page, Images, newHolder).read(lines);
}

}  // namespace rpt
