// TFontComboBox: picks a font face. The list holds the faces of the screen
// (fontconfig), of the printer, or of both, in alphabetical order, filtered
// by Options; each entry's value is the face's font-type word (raster 1,
// device 2, TrueType 4) plus 0x100 when its character set is not the symbol
// set. A glyph in front of each name tells TrueType faces from device faces;
// with UseFonts each name is drawn in its own face (symbol faces excepted).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/font_config.h"
#include "platform/sys/export.h"
#include "rptframe/controls/owner_draw_combo_box.h"

namespace rpt {

enum class TFontDevice : uint8_t { fdScreen, fdPrinter, fdBoth };

enum TFontListOption : uint8_t {
  foAnsiOnly = 1,
  foTrueTypeOnly = 2,
  foFixedPitchOnly = 4,
  foNoOEMFonts = 8,
  foOEMFontsOnly = 16,
  foScalableOnly = 32,
  foNoSymbolFonts = 64,
};
using TFontListOptions = uint8_t;  // a set of TFontListOption bits

// The font-type word's bits.
constexpr int RASTER_FONTTYPE = 1;
constexpr int DEVICE_FONTTYPE = 2;
constexpr int TRUETYPE_FONTTYPE = 4;
constexpr int NOT_SYMBOL_FACE = 0x100;

// One face as the system's enumeration reports it.
struct ZEL_EXPORT TFontFamilyReport {
  std::string FaceName;  // GBK
  uint8_t CharSet = 0;
  bool FixedPitch = false;
  int FontType = 0;
};

// The faces of the screen: fontconfig's families, TrueType for TrueType and
// CFF outlines, raster for bitmap fonts.
ZEL_EXPORT std::vector<TFontFamilyReport> ScreenFontFamilies();
// The faces built into the selected printer (its PPD's fonts), as device
// faces; throws when there is no printer or it cannot be reached.
ZEL_EXPORT std::vector<TFontFamilyReport> PrinterFontFamilies();

class ZEL_EXPORT TFontComboBox : public TOwnerDrawComboBox {
 public:
  static constexpr int GlyphWidth = 20;
  static constexpr int GlyphHeight = 12;
  static constexpr zp::Color GlyphTransparent = zp::clFuchsia;

  // Where the printer's faces come from: PrinterFontFamilies unless a host or
  // test installs another source; a source that throws (no printer, a
  // printer out of reach) lists nothing.
  using PrinterFontSource = std::function<std::vector<TFontFamilyReport>()>;
  static void SetPrinterFontSource(PrinterFontSource source);

  explicit TFontComboBox(zp::WinControl* owner);
  ~TFontComboBox() override;
  const char* className() const override { return "TFontComboBox"; }

  TFontDevice Device() const { return FDevice; }
  void SetDevice(TFontDevice value);
  std::string GetFontName() const { return text(); }
  std::string FontName() const { return GetFontName(); }
  void SetFontName(const std::string& value);
  TFontListOptions Options() const { return FOptions; }
  void SetOptions(TFontListOptions value);
  bool GetTrueTypeOnly() const { return (FOptions & foTrueTypeOnly) != 0; }
  bool TrueTypeOnly() const { return GetTrueTypeOnly(); }
  void SetTrueTypeOnly(bool value);
  bool UseFonts() const { return FUseFonts; }
  void SetUseFonts(bool value);

  // The glyphs drawn before TrueType and device faces.
  const zp::Bitmap& TrueTypeGlyph() const { return *FTrueTypeBMP; }
  const zp::Bitmap& DeviceGlyph() const { return *FDeviceBMP; }

  int MinItemHeight() const override;
  virtual void PopulateList();
  void Reset();
  // The system's word that the installed fonts changed.
  void WMFontChange();

 protected:
  void createWnd() override;
  void drawItem(zp::Canvas& canvas, int index, zp::Rect rect, zp::OwnerDrawState state) override;
  void change() override;
  void click() override;
  void DoChange() override;

 private:
  bool Admits(const TFontFamilyReport& face) const;
  void AddFaces(const std::vector<TFontFamilyReport>& faces);

  std::unique_ptr<zp::Bitmap> FTrueTypeBMP;
  std::unique_ptr<zp::Bitmap> FDeviceBMP;
  TFontDevice FDevice = TFontDevice::fdScreen;
  TFontListOptions FOptions = 0;
  bool FUseFonts = false;
  bool FUpdate = false;  // the list is being refilled by CreateWnd or Reset
};

// The two glyphs, as the library's bitmap resources "TRUETYPE_FNT" and "DEVICE_FNT".
ZEL_EXPORT zp::Bitmap LoadFontGlyph(const char* resourceName);

}  // namespace rpt
