/*
 * Exercises three owner-drawn combo boxes, which pick a colour, a pen style and a font, by setting
 * values, typing and clicking, and checks the selection, the text and the number of OnChange
 * calls. Their lists are filled when the window comes into being, so tests call handleNeeded or
 * show the form before reading entries, and values set earlier must be carried over into the list.
 * The printer's faces come through a static source shared by the font boxes, which is why it is
 * set before the list is built and cleared afterwards.
 */
#include <gtest/gtest.h>

#include <strings.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/combo_drop_down.h"
#include "platform/gui/form.h"
#include "platform/gui/form_driver.h"
#include "platform/gui/snapshot.h"
#include "platform/gui/test_user.h"
#include "rptframe/controls/color_combo_box.h"
#include "rptframe/controls/font_combo_box.h"
#include "rptframe/controls/lines_combo_box.h"

namespace {

using namespace rpt;
using zp::Form;
using zp::FormDriver;

class Pickers : public ::testing::Test {
 protected:
  void SetUp() override {
    form.setFont(zp::Font("宋体", -12));
    form.setClientSize(320, 240);
  }
  void TearDown() override {
    // The source is static and the user belongs to the application, so both would leak into later
    // tests.
    TFontComboBox::SetPrinterFontSource(nullptr);
    zp::application().setUser(nullptr);
    zp::application().processMessages();
  }
  // Counts OnChange of a picker.
  template <class Box>
  int* countChanges(Box& box) {
    box.OnChange = [this](zp::Control&) { ++changes; };
    return &changes;
  }
  Form form;
  int changes = 0;
};

TEST_F(Pickers, ANewColourBoxShowsBlackOnceItsWindowExists) {
  auto* box = new TColorComboBox(&form);
  EXPECT_EQ(box->ColorWidth(), 60);
  EXPECT_TRUE(box->DisplayNames());
  EXPECT_EQ(box->Style(), TOwnerDrawComboStyle::csDropDownList);
  EXPECT_EQ(box->count(), 0) << "no list without a window";
  box->handleNeeded();
  ASSERT_EQ(box->count(), TColorComboBox::ColorCount);
  EXPECT_EQ(box->itemIndex(), 0);
  EXPECT_EQ(box->ColorValue(), zp::clBlack);
  EXPECT_EQ(box->text(), "Black");
  EXPECT_EQ(box->items()[13], "Fuchsia");
  EXPECT_EQ(zp::Color(box->items().object(9)), zp::rgb(255, 0, 0));
  EXPECT_EQ(box->windowStyle(), zp::cbsDropDownList | zp::cbsOwnerDrawFixed);
}

TEST_F(Pickers, ColourNamesReplaceTheEntryTextsTheyGiveAndSurviveTheRebuild) {
  auto* box = new TColorComboBox(&form);
  box->handleNeeded();
  box->SetColorValue(zp::clNavy);
  // Names replace by position: index 0 becomes A, the empty second name leaves Maroon, and entries
  // past the third keep their texts. The colour was set first so that the rebuild has a selection
  // to restore.
  box->SetColorNames(zp::StringList{"A", "", "C"});
  EXPECT_EQ(box->items()[0], "A");
  EXPECT_EQ(box->items()[1], "Maroon");
  EXPECT_EQ(box->items()[2], "C");
  EXPECT_EQ(box->items()[15], "White");
  EXPECT_EQ(box->ColorValue(), zp::clNavy) << "the rebuilt list reselects the colour";
  EXPECT_EQ(box->text(), "Navy");
  EXPECT_STREQ(TColorComboBox::DrawnName(0), "黑色") << "the drawn names stay Chinese";
}

TEST_F(Pickers, TypedColourNamesAndNumbersPickTheColour) {
  auto* box = new TColorComboBox(&form);
  box->SetComboStyle(TOwnerDrawComboStyle::csDropDown);
  form.show();
  box->handleNeeded();
  EXPECT_EQ(box->windowStyle() & zp::cbsTypeMask, zp::cbsDropDown);
  countChanges(*box);
  box->setFocus();
  FormDriver driver(form);
  driver.type("rED");
  EXPECT_EQ(box->ColorValue(), zp::rgb(255, 0, 0)) << "an entry text in any case";
  EXPECT_EQ(changes, 1) << "r and rE name nothing and change nothing";
  box->selectAll();
  driver.type("zz");
  EXPECT_EQ(box->ColorValue(), zp::rgb(255, 0, 0)) << "neither a name nor a number";
  EXPECT_EQ(changes, 1);
  box->selectAll();
  // The dollar sign marks hexadecimal with red in the low byte, so $FF00 is pure green and,
  // further down, decimal 255 is pure red.
  driver.type("$FF00");
  EXPECT_EQ(box->ColorValue(), zp::rgb(0, 255, 0));
  box->selectAll();
  // The prefixes of $FF00 are numbers too and fire their own changes, so the count starts afresh
  // here.
  changes = 0;
  driver.type("255");
  EXPECT_EQ(box->ColorValue(), zp::rgb(255, 0, 0));
  // Each keystroke's text is read again: 2 and 25 are colours as well.
  EXPECT_EQ(changes, 3);
}

TEST_F(Pickers, AColourOutsideTheTableClearsTheSelectionOfADropDownList) {
  auto* box = new TColorComboBox(&form);
  box->handleNeeded();
  countChanges(*box);
  box->SetColorValue(zp::rgb(1, 2, 3));
  EXPECT_EQ(box->itemIndex(), -1);
  EXPECT_EQ(box->ColorValue(), zp::rgb(1, 2, 3));
  EXPECT_EQ(changes, 1);
  box->SetColorValue(zp::clTeal);
  EXPECT_EQ(box->text(), "Teal");
  box->SetColorValue(zp::clTeal);
  EXPECT_EQ(changes, 2) << "the same colour again changes nothing";

  auto* editable = new TColorComboBox(&form);
  editable->SetComboStyle(TOwnerDrawComboStyle::csDropDown);
  editable->handleNeeded();
  // The text puts blue before green before red: 0xFF, 0x80 and 0 become $00FF8000.
  editable->SetColorValue(zp::rgb(0, 0x80, 0xFF));
  EXPECT_EQ(editable->text(), "$00FF8000") << "a colour without a name shows its number";
}

TEST_F(Pickers, PickingAColourWithTheMouseFiresOneChange) {
  auto* box = new TColorComboBox(&form);
  box->handleNeeded();
  int clicks = 0;
  box->onClick = [&](zp::Control&) { ++clicks; };
  countChanges(*box);
  auto user = std::make_shared<zp::TestUser>();
  zp::application().setUser(user);
  user->then([&](FormDriver& driver) {
    driver.click(*box);
    auto* list = dynamic_cast<zp::ComboDropDown*>(FormDriver::openPopup());
    ASSERT_NE(list, nullptr);
    // Entry 6 is teal. Its point is turned into the list's own coordinates by taking off the
    // list's position.
    zp::Point teal = list->pointOfItem(6);
    list->sendClick({teal.x - list->left(), teal.y - list->top()});
    form.setModalResult(zp::mrOk);
  });
  form.showModal();
  EXPECT_EQ(box->ColorValue(), zp::rgb(0, 128, 128));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pickers, TheStoredDefaultOfColorWidthIsFifty) {
  TColorComboBox original(&form);
  original.SetColorWidth(50);
  StoredProperties stored = original.Store();
  EXPECT_FALSE(stored.Has("ColorWidth"));
  TColorComboBox loaded(&form);
  loaded.Load(stored);
  EXPECT_EQ(loaded.ColorWidth(), 60) << "50 is left out and reads back as the constructor's 60";
  original.SetColorWidth(60);
  TColorComboBox again(&form);
  again.Load(original.Store());
  EXPECT_EQ(again.ColorWidth(), 60);
}

TEST_F(Pickers, TheLinesBoxSelectsAStyleAndDrawsItsSample) {
  auto* box = new TLinesComboBox(&form);
  box->setBounds(10, 10, 200, 0);
  form.show();
  box->handleNeeded();
  ASSERT_EQ(box->count(), TLinesComboBox::StyleCount);
  countChanges(*box);
  box->SetPenStyle(zp::PenStyle::Dash);
  EXPECT_EQ(box->text(), "虚线");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(box->PenStyle(), zp::PenStyle::Dash);

  box->setDroppedDown(true);
  zp::Bitmap list = zp::snapshot(*box->dropDownWindow());
  int h = box->listItemHeight();
  auto sampleInk = [&](int entry) {
    // The row 7 pixels into the entry, after a 1 pixel border, carries the sample line, and the
    // row 3 pixels above it is background. Columns 3 to 80 are compared, 78 in all, so a solid
    // line scores above 70, dashes land between 20 and 70, and clear gives 0.
    int y = 1 + entry * h + 7, ink = 0;
    for (int x = 1 + 2; x < 1 + 80; ++x) ink += list.pixel(x, y) != list.pixel(x, y - 3);
    return ink;
  };
  EXPECT_GT(sampleInk(0), 70) << "the solid sample";
  EXPECT_EQ(sampleInk(5), 0) << "the clear style shows no line";
  EXPECT_GT(sampleInk(1), 20);
  EXPECT_LT(sampleInk(1), 70) << "dashes leave gaps";
  EXPECT_EQ(list.pixel(10, 1 + 0 * h + 7), zp::clBlack) << "merge-pen-not inverts the white background";
}

TEST_F(Pickers, TypingIntoAnEditableLinesBoxKeepsThePenStyle) {
  auto* box = new TLinesComboBox(&form);
  box->SetComboStyle(TOwnerDrawComboStyle::csDropDown);
  box->SetPenStyle(zp::PenStyle::Dot);
  EXPECT_EQ(box->text(), "点线") << "before the list exists the edit shows the style's name";
  // Showing the form creates the window and fills the list, where the style set before has to be
  // found again as entry 2.
  form.show();
  box->setFocus();
  EXPECT_EQ(box->itemIndex(), 2);
  countChanges(*box);
  // The typed text is the name of the solid style, yet typing does not pick a style here, unlike
  // in the colour and font boxes.
  FormDriver(form).type("实线");
  EXPECT_EQ(box->PenStyle(), zp::PenStyle::Dot);
  EXPECT_EQ(changes, 0);
}

TEST_F(Pickers, ItemsStayAtLeastNinePixelsHighAndElevenInTheFontBox) {
  zp::Font tiny("宋体", -5);
  auto* colours = new TColorComboBox(&form);
  auto* lines = new TLinesComboBox(&form);
  auto* fonts = new TFontComboBox(&form);
  for (TOwnerDrawComboBox* box : std::vector<TOwnerDrawComboBox*>{colours, lines, fonts}) {
    box->handleNeeded();
    box->setFont(tiny);
  }
  EXPECT_EQ(colours->MinItemHeight(), 9);
  EXPECT_EQ(colours->listItemHeight(), 9);
  EXPECT_EQ(lines->listItemHeight(), 9);
  EXPECT_EQ(fonts->MinItemHeight(), 11);
  EXPECT_EQ(fonts->listItemHeight(), 11);
  colours->setFont(zp::Font("宋体", -16));
  // The height is the font's height plus 1 as long as that exceeds the minimum; at size -16 it
  // does, at -5 the minimum of 9 or 11 wins.
  EXPECT_EQ(colours->listItemHeight(), colours->fontMetrics().height + 1);
}

// A printer that offers two faces of its own and one the screen has too.
std::vector<TFontFamilyReport> printerFaces() {
  // The 2 in the second entry marks a symbol face, so it is listed without NOT_SYMBOL_FACE. DejaVu
  // Sans is also a screen face but comes here as a device face, so its flags tell which of the two
  // reports was kept.
  return {{"PrinterGothic", 0, false, DEVICE_FONTTYPE},
          {"PrinterSymbols", 2, false, DEVICE_FONTTYPE},
          {"DejaVu Sans", 0, false, DEVICE_FONTTYPE}};
}

TEST_F(Pickers, TheFontListFollowsDeviceAndOptions) {
  TFontComboBox::SetPrinterFontSource(printerFaces);
  auto* box = new TFontComboBox(&form);
  box->handleNeeded();
  ASSERT_GT(box->count(), 3);
  for (int i = 1; i < box->count(); ++i)
    EXPECT_LE(strcasecmp(box->items()[i - 1].c_str(), box->items()[i].c_str()), 0) << "sorted";
  int dejavu = box->items().indexOf("DejaVu Sans");
  ASSERT_GE(dejavu, 0);
  EXPECT_EQ(box->items().object(dejavu), TRUETYPE_FONTTYPE | NOT_SYMBOL_FACE);
  EXPECT_EQ(box->items().indexOf("PrinterGothic"), -1) << "the screen's faces only";

  box->SetDevice(TFontDevice::fdBoth);
  int gothic = box->items().indexOf("PrinterGothic");
  ASSERT_GE(gothic, 0);
  EXPECT_EQ(box->items().object(gothic), DEVICE_FONTTYPE | NOT_SYMBOL_FACE);
  EXPECT_EQ(box->items().object(box->items().indexOf("PrinterSymbols")), DEVICE_FONTTYPE);
  int listed = 0;
  // indexOf gives a single position and would not show a duplicate, so the whole list is counted.
  for (int i = 0; i < box->count(); ++i) listed += box->items()[i] == "DejaVu Sans";
  EXPECT_EQ(listed, 1) << "a face both devices offer is listed once, as the screen reports it";
  EXPECT_EQ(box->items().object(box->items().indexOf("DejaVu Sans")), TRUETYPE_FONTTYPE | NOT_SYMBOL_FACE);

  // A face is found regardless of case and reads back in the list's spelling. This one is a device
  // face, which makes it drop out when the TrueType filter comes on.
  box->SetFontName("printergothic");
  EXPECT_EQ(box->FontName(), "PrinterGothic");
  countChanges(*box);
  box->SetOptions(foTrueTypeOnly);
  EXPECT_TRUE(box->TrueTypeOnly());
  for (int i = 0; i < box->count(); ++i) EXPECT_TRUE(box->items().object(i) & TRUETYPE_FONTTYPE) << box->items()[i];
  EXPECT_EQ(box->itemIndex(), -1) << "the shown face is filtered out";
  // A drop-down list has no edit text to fall back on, so losing the selection leaves the name
  // empty and counts as a change.
  EXPECT_EQ(box->FontName(), "");
  EXPECT_EQ(changes, 1);
  box->SetTrueTypeOnly(false);
  EXPECT_EQ(box->Options(), 0);

  // The source throws when SetDevice rebuilds the list; the box has to swallow that and end up
  // empty.
  TFontComboBox::SetPrinterFontSource([]() -> std::vector<TFontFamilyReport> { throw std::runtime_error("no printer"); });
  box->SetDevice(TFontDevice::fdPrinter);
  EXPECT_EQ(box->count(), 0) << "an unreachable printer lists nothing";
}

TEST_F(Pickers, WithoutASourceThePrinterFacesComeFromThePrintingLayer) {
  auto* screenOnly = new TFontComboBox(&form);
  screenOnly->handleNeeded();
  auto* both = new TFontComboBox(&form);
  both->SetDevice(TFontDevice::fdBoth);
  both->handleNeeded();
  // Whatever printer this machine has (none, or one naming its PPD fonts),
  // the screen's faces are all there and the printer's come as device faces.
  for (int i = 0; i < screenOnly->count(); ++i) EXPECT_GE(both->items().indexOf(screenOnly->items()[i]), 0);
  // A face missing from the screen's list can only have come from the printer, so it must carry
  // the device flag. With no printer the loop checks nothing.
  for (int i = 0; i < both->count(); ++i)
    if (screenOnly->items().indexOf(both->items()[i]) < 0) {
      EXPECT_TRUE(both->items().object(i) & DEVICE_FONTTYPE);
    }
}

// Opens up the drawing of one entry: drawItem sets the font it uses on the canvas and leaves it
// there, so the canvas tells afterwards which face was taken.
class DrawnFontBox : public TFontComboBox {
 public:
  using TFontComboBox::TFontComboBox;
  std::string faceDrawnFor(int index) {
    zp::Bitmap b(200, 20);
    zp::Canvas canvas(b);
    canvas.setFont(font());
    drawItem(canvas, index, {0, 0, 200, 20}, 0);
    return canvas.font().name();
  }
};

TEST_F(Pickers, UseFontsDrawsNamesInTheirFaceExceptSymbolFaces) {
  TFontComboBox::SetPrinterFontSource(printerFaces);
  auto* box = new DrawnFontBox(&form);
  box->SetDevice(TFontDevice::fdBoth);
  box->handleNeeded();
  int gothic = box->items().indexOf("PrinterGothic"), symbols = box->items().indexOf("PrinterSymbols");
  EXPECT_EQ(box->faceDrawnFor(gothic), box->font().name()) << "UseFonts is off";
  box->SetUseFonts(true);
  EXPECT_EQ(box->faceDrawnFor(gothic), "PrinterGothic");
  EXPECT_EQ(box->faceDrawnFor(symbols), box->font().name());
}

TEST_F(Pickers, AnEditableFontBoxTakesTypedFacesAndNamesItDoesNotList) {
  auto* box = new TFontComboBox(&form);
  box->SetComboStyle(TOwnerDrawComboStyle::csDropDown);
  form.show();
  countChanges(*box);
  // An editable box keeps a face its list lacks as plain text, with index -1.
  box->SetFontName("No Such Face");
  EXPECT_EQ(box->FontName(), "No Such Face");
  EXPECT_EQ(box->itemIndex(), -1);
  EXPECT_EQ(changes, 1);
  box->setFocus();
  box->selectAll();
  // Prefixes such as dejavu match no face and fire nothing, so the whole name adds just one change
  // to the one from No Such Face.
  FormDriver(form).type("dejavu sans");
  EXPECT_EQ(box->FontName(), "DejaVu Sans") << "the typed face is looked up and selected";
  EXPECT_GE(box->itemIndex(), 0);
  EXPECT_EQ(changes, 2);
  box->SetComboStyle(TOwnerDrawComboStyle::csDropDownList);
  EXPECT_EQ(box->FontName(), "DejaVu Sans") << "the face survives a rebuilt window";
  EXPECT_EQ(changes, 2);
}

TEST_F(Pickers, NothingFiresWhileAStoredFormIsRead) {
  TFontComboBox box(&form);
  countChanges(box);
  // Between BeginLoading and Loaded the name is taken over but OnChange is held back, so loading a
  // form does not look like the user's edit.
  box.BeginLoading();
  box.SetFontName("宋体");
  box.Loaded();
  EXPECT_EQ(box.FontName(), "宋体");
  EXPECT_EQ(changes, 0);
}

}  // namespace
