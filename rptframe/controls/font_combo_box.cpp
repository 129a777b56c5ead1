/*
 * Fills an owner-drawn combo with font faces and keeps the chosen name across refills. Reports
 * from the screen or the printer source pass through Admits and AddFaces, which packs each face's
 * flags into the item object that drawItem later reads to choose glyph and font. createWnd and
 * Reset hold FUpdate while they refill the list and restore the name, which mutes DoChange; once
 * it is released they report a change only if the name came out different.
 */
#include "rptframe/controls/font_combo_box.h"

#include <algorithm>

#include "platform/gui/font.h"
#include "platform/gui/item_list.h"
#include "platform/gui/screen.h"
#include "platform/print/printer.h"

namespace rpt {
namespace {

constexpr int glyphLeft = 2;
constexpr int nameGap = 6;

// One source shared by all font boxes. While it is empty, PopulateList falls back to
// PrinterFontFamilies.
TFontComboBox::PrinterFontSource& printerFontSource() {
  static TFontComboBox::PrinterFontSource source;
  return source;
}

}  // namespace

std::vector<TFontFamilyReport> ScreenFontFamilies() {
  std::vector<TFontFamilyReport> out;
  for (const zp::FontFamilyInfo& f : zp::fontFamilies()) {
    // A family that is neither TrueType nor raster gets 0: it is drawn without a glyph and still
    // passes foScalableOnly.
    int type = (f.trueType ? TRUETYPE_FONTTYPE : 0) | (f.raster ? RASTER_FONTTYPE : 0);
    out.push_back({f.name, f.charset, f.fixedPitch, type});
  }
  return out;
}

std::vector<TFontFamilyReport> PrinterFontFamilies() {
  std::vector<TFontFamilyReport> out;
  for (const std::string& name : zp::processPrinter().selected().fonts()) {
    // Printer-resident faces: the symbol faces by name, Courier as the fixed-pitch one.
    bool symbol = name.rfind("Symbol", 0) == 0 || name.rfind("ZapfDingbats", 0) == 0;
    // rfind with position 0 is a prefix test, so "Courier-Bold" counts as fixed-pitch too.
    bool fixed = name.rfind("Courier", 0) == 0;
    out.push_back({name, uint8_t(symbol ? zp::symbolCharset : zp::ansiCharset), fixed, DEVICE_FONTTYPE});
  }
  return out;
}

void TFontComboBox::SetPrinterFontSource(PrinterFontSource source) { printerFontSource() = std::move(source); }

TFontComboBox::TFontComboBox(zp::WinControl* owner)
    : TOwnerDrawComboBox(owner),
      FTrueTypeBMP(std::make_unique<zp::Bitmap>(LoadFontGlyph("TRUETYPE_FNT"))),
      FDeviceBMP(std::make_unique<zp::Bitmap>(LoadFontGlyph("DEVICE_FNT"))) {
  setSorted(true);
  // MinItemHeight reads FTrueTypeBMP, so the glyphs have to be made in the initialiser list before
  // this call.
  setItemHeight(MinItemHeight());
}

TFontComboBox::~TFontComboBox() {
  FTrueTypeBMP.reset();
  FDeviceBMP.reset();
}

int TFontComboBox::MinItemHeight() const {
  // The 12-row glyph sets a floor of 11; its bottom row is blank. A font 8 high gives 9 in the
  // base class and 11 here.
  return std::max(TOwnerDrawComboBox::MinItemHeight(), FTrueTypeBMP->height() - 1);
}

void TFontComboBox::createWnd() {
  std::string remembered = GetFontName();
  TOwnerDrawComboBox::createWnd();
  FUpdate = true;
  try {
    PopulateList();
    // SetFontName returns at once when the name is unchanged, so the text is emptied first to
    // force the lookup that selects the entry.
    setText({});
    SetFontName(remembered);
  } catch (...) {
    FUpdate = false;
    throw;
  }
  FUpdate = false;
  if (!zp::sameItemText(GetFontName(), remembered)) DoChange();
}

// The options are cumulative: a face must satisfy each one set, so foOEMFontsOnly with
// foNoOEMFonts leaves the list empty. foTrueTypeOnly also drops the faces of PrinterFontFamilies,
// which carry only the device bit.
bool TFontComboBox::Admits(const TFontFamilyReport& face) const {
  constexpr uint8_t ansi = zp::ansiCharset, oem = zp::oemCharset, symbol = zp::symbolCharset;
  if ((FOptions & foAnsiOnly) && face.CharSet != ansi) return false;
  if ((FOptions & foTrueTypeOnly) && !(face.FontType & TRUETYPE_FONTTYPE)) return false;
  if ((FOptions & foFixedPitchOnly) && !face.FixedPitch) return false;
  if ((FOptions & foOEMFontsOnly) && face.CharSet != oem) return false;
  if ((FOptions & foNoOEMFonts) && face.CharSet == oem) return false;
  if ((FOptions & foNoSymbolFonts) && face.CharSet == symbol) return false;
  if ((FOptions & foScalableOnly) && (face.FontType & RASTER_FONTTYPE)) return false;
  return true;
}

void TFontComboBox::AddFaces(const std::vector<TFontFamilyReport>& faces) {
  for (const TFontFamilyReport& face : faces) {
    // Only faces already listed block a later report; one refused by Admits does not, so a printer
    // face of the same name can still enter.
    if (items().indexOf(face.FaceName) >= 0) continue;  // the first report of a face wins
    if (!Admits(face)) continue;
    // A TrueType text face is stored as 4 | 0x100 = 0x104, a device symbol face as plain 2.
    int value = face.FontType | (face.CharSet != zp::symbolCharset ? NOT_SYMBOL_FACE : 0);
    items().add(face.FaceName, value);
  }
}

void TFontComboBox::PopulateList() {
  // Without a window there is nothing to fill; options set earlier take effect when createWnd
  // calls this.
  if (!handleAllocated()) return;
  ListUpdateScope updating(items());
  clear();
  // Screen faces go in first, so with fdBoth a name known to both keeps the screen's flags and
  // glyph.
  if (FDevice == TFontDevice::fdScreen || FDevice == TFontDevice::fdBoth) AddFaces(ScreenFontFamilies());
  if (FDevice == TFontDevice::fdPrinter || FDevice == TFontDevice::fdBoth) {
    try {
      AddFaces(printerFontSource() ? printerFontSource()() : PrinterFontFamilies());
    } catch (...) {
      // No printer, or one out of reach: its faces are simply missing.
    }
  }
}

void TFontComboBox::SetFontName(const std::string& value) {
  if (value == GetFontName()) return;
  if (Loading()) {
    // The name is kept as plain text for now; createWnd picks it up and looks for its entry.
    setText(value);
    DoChange();
    return;
  }
  // The list is filled only with a window present, so the window must exist before the lookup.
  handleNeeded();
  int found = items().indexOf(value);
  if (found >= 0) {
    setItemIndex(found);
    DoChange();
    return;
  }
  // An unknown name clears the selection of a pick-only box, while an editable one keeps it as
  // free text.
  if (!editable()) setItemIndex(-1);
  else setText(value);
  DoChange();
}

void TFontComboBox::SetOptions(TFontListOptions value) {
  if (value == FOptions) return;
  FOptions = value;
  Reset();
}

void TFontComboBox::SetDevice(TFontDevice value) {
  if (value == FDevice) return;
  FDevice = value;
  Reset();
}

void TFontComboBox::SetTrueTypeOnly(bool value) {
  if (value == GetTrueTypeOnly()) return;
  FOptions = value ? (FOptions | foTrueTypeOnly) : (FOptions & ~foTrueTypeOnly);
  Reset();
}

void TFontComboBox::SetUseFonts(bool value) {
  if (value == FUseFonts) return;
  FUseFonts = value;
  // The flag affects drawing alone, so a repaint is enough and the list stays as it is.
  invalidate();
}

void TFontComboBox::Reset() {
  if (!handleAllocated()) return;
  FUpdate = true;
  std::string remembered = GetFontName();
  try {
    PopulateList();
    SetFontName(remembered);
  } catch (...) {
    FUpdate = false;
    throw;
  }
  FUpdate = false;
  if (GetFontName() != remembered) DoChange();
}

void TFontComboBox::WMFontChange() {
  zp::screen().resetFonts();
  Reset();
}

void TFontComboBox::drawItem(zp::Canvas& canvas, int index, zp::Rect rect, zp::OwnerDrawState) {
  canvas.fillRect(rect);
  int value = int(items().object(index));
  // TrueType is tested first and wins when a face carries both bits.
  const zp::Bitmap* glyph = (value & TRUETYPE_FONTTYPE) ? FTrueTypeBMP.get()
                            : (value & DEVICE_FONTTYPE) ? FDeviceBMP.get() : nullptr;
  // Faces without a glyph reserve the same 20 pixels, so all names line up at 20 + 6 = 26 from the
  // left edge.
  int w = glyph ? glyph->width() : GlyphWidth;
  if (glyph) canvas.draw(rect.left + glyphLeft, (rect.top + rect.bottom - glyph->height()) / 2, *glyph);
  if (FUseFonts && (value & NOT_SYMBOL_FACE)) canvas.font().setName(items()[index]);
  zp::Rect name = rect;
  name.left = rect.left + w + nameGap;
  canvas.drawText(items()[index], name, zp::dtSingleLine | zp::dtVCenter | zp::dtLeft | zp::dtNoPrefix);
}

void TFontComboBox::change() {
  TOwnerDrawComboBox::change();
  if (!editable()) return;
  int found = items().indexOf(text());
  // Typing a listed name in full selects its entry; the index comparison avoids a second event for
  // an entry already selected.
  if (found >= 0 && found != itemIndex()) {
    setItemIndex(found);
    DoChange();
  }
}

void TFontComboBox::click() {
  TOwnerDrawComboBox::click();
  DoChange();
}

void TFontComboBox::DoChange() {
  if (OnChange && !Reading() && !FUpdate) OnChange(*this);
}

}  // namespace rpt
