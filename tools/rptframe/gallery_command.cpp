// rptframe gallery -o DIR
//
// Paints every control of the framework in its typical states, each as a PNG
// file in DIR, for a person to look at: the pickers closed and dropped down,
// the data-aware check box in its three states, the drag check list before
// and while dragging, the format panel with its two rulers, and the
// modification panel with and without a selected cell.
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/gui/combo_drop_down.h"
#include "platform/gui/form.h"
#include "platform/gui/form_driver.h"
#include "platform/gui/image_file_error.h"
#include "platform/gui/label.h"
#include "platform/gui/png.h"
#include "platform/gui/screen.h"
#include "platform/gui/snapshot.h"
#include "rptframe/controls/color_combo_box.h"
#include "rptframe/controls/drag_check_list_box.h"
#include "rptframe/controls/erp_db_check_box.h"
#include "rptframe/controls/font_combo_box.h"
#include "rptframe/controls/lines_combo_box.h"
#include "rptframe/layout/fmt_panel.h"
#include "rptframe/layout/modi_panel.h"
#include "rptframe/layout/page_data.h"
#include "rptframe/layout/top_ruler.h"
#include "tools/rptframe/commands.h"
#include "tools/rptframe/format_file.h"

namespace rpttool {
namespace {

namespace fs = std::filesystem;

// A small sales-slip format, so the gallery needs no file of its own.
constexpr std::string_view kSampleFormat = R"json({
  "PageWidth": 560, "PageHeight": 310, "LayoutKind": 0,
  "HeaderHeight": 60, "FooterHeight": 40, "ShowGrid": true, "EditType": "etNone",
  "DefaultFont": {"name": "宋体", "size": 9, "style": 0},
  "Cols": [{"StartPos": 20, "EndPos": 60}, {"StartPos": 60, "EndPos": 260, "Extent": 200},
           {"StartPos": 260, "EndPos": 380, "Extent": 120}, {"StartPos": 380, "EndPos": 540, "Extent": 160}],
  "Rows": [{"StartPos": 60, "EndPos": 70}, {"StartPos": 70, "EndPos": 110, "BandFlags": 1}, {"StartPos": 110, "EndPos": 140, "BandFlags": 2},
           {"StartPos": 140, "EndPos": 170, "BandFlags": 4}, {"StartPos": 170, "EndPos": 200, "BandFlags": 4},
           {"StartPos": 200, "EndPos": 240, "BandFlags": 8192}],
  "Cells": [
    [{}, {}, {}, {}],
    [{}, {"Text": "销售单", "FontSize": 14, "FontStyle": 1, "Options": 4}, {"Options": 1}, {"Options": 1}],
    [{"Text": "序"}, {"Text": "品名", "Options": 4}, {"Text": "数量", "Options": 4}, {"Text": "金额", "Options": 8}],
    [{"Text": "1"}, {"Text": "办公桌"}, {"Text": "2", "Options": 8}, {"Text": "1,200.00", "Options": 8}],
    [{"Text": "2"}, {"Text": "文件柜"}, {"Text": "1", "Options": 8}, {"Text": "860.00", "Options": 8}],
    [{}, {"Text": "合计", "Options": 4}, {"Options": 1}, {"Text": "2,060.00", "Options": 8}]
  ],
  "Texts": [{"Left": 380, "Top": 20, "Right": 540, "Bottom": 50, "FontName": "黑体", "FontSize": 11,
             "Text": "某某贸易有限公司", "Options": 4}],
  "Fields": [{"Left": 380, "Top": 250, "Right": 540, "Bottom": 270, "FontName": "宋体", "FontSize": 9, "Text": "DATE()"}],
  "Rects": [{"Left": 60, "Top": 250, "Right": 300, "Bottom": 290, "PenStyle": 0, "PenWidth": 1, "PenColor": 0}],
  "Lines": [{"Left": 20, "Top": 245, "Right": 540, "Bottom": 245, "PenStyle": 1, "PenWidth": 1, "PenColor": "#808080"}]
})json";

// A rendered page of that slip: its element lines as the host hands them over.
constexpr std::string_view kSamplePage =
    "TEXT:(0380,0020,0540,0050,fName=黑体,fSize=0011,fStyle=000,fColor=0008388608,Options=0000000004,Formula=某某贸易有限公司\r\n"
    "LINE:(0380,0054,0540,0054,0,2.0,0008388608\r\n"
    "CELL:(0020,0070,0540,0110,fName=黑体,fSize=0014,fStyle=001,fColor=0000000000,Options=0000000004,Formula=销售单\r\n"
    "CELL:(0020,0110,0060,0140,fName=宋体,fSize=0010,fStyle=001,fColor=0000000000,Options=0000000004,Formula=序\r\n"
    "CELL:(0060,0110,0260,0140,fName=宋体,fSize=0010,fStyle=001,fColor=0000000000,Options=0000000004,Formula=品名\r\n"
    "CELL:(0260,0110,0380,0140,fName=宋体,fSize=0010,fStyle=001,fColor=0000000000,Options=0000000004,Formula=数量\r\n"
    "CELL:(0380,0110,0540,0140,fName=宋体,fSize=0010,fStyle=001,fColor=0000000000,Options=0000000004,Formula=金额\r\n"
    "CELL:(0020,0140,0060,0170,fName=宋体,fSize=0009,fStyle=000,fColor=0000000000,Options=0000000004,Formula=1\r\n"
    "CELL:(0060,0140,0260,0170,fName=宋体,fSize=0009,fStyle=000,fColor=0000000000,Options=0000000000,Formula=办公桌\r\n"
    "CELL:(0260,0140,0380,0170,fName=宋体,fSize=0009,fStyle=000,fColor=0000000000,Options=0000000008,Formula=2\r\n"
    "CELL:(0380,0140,0540,0170,fName=宋体,fSize=0009,fStyle=000,fColor=0000000000,Options=0000000008,Formula=1,200.00\r\n"
    "CELL:(0020,0170,0060,0200,fName=宋体,fSize=0009,fStyle=000,fColor=0000000000,Options=0000000004,Formula=2\r\n"
    "CELL:(0060,0170,0260,0200,fName=宋体,fSize=0009,fStyle=000,fColor=0000000000,Options=0000000000,Formula=文件柜\r\n"
    "CELL:(0260,0170,0380,0200,fName=宋体,fSize=0009,fStyle=000,fColor=0000000000,Options=0000000008,Formula=1\r\n"
    "CELL:(0380,0170,0540,0200,fName=宋体,fSize=0009,fStyle=000,fColor=0000000000,Options=0000000008,Formula=860.00\r\n"
    "CELL:(0020,0200,0380,0240,fName=宋体,fSize=0010,fStyle=001,fColor=0000000000,Options=0000000004,Formula=合计\r\n"
    "CELL:(0380,0200,0540,0240,fName=宋体,fSize=0010,fStyle=001,fColor=0000000255,Options=0000000008,Formula=2,060.00\r\n"
    "RECT:(0010,0060,0550,0250,2,1.0,0008421504\r\n";

// A dialog-looking form with the Chinese dialog font, the host of each scene.
struct Scene {
  // Controls are created with a pointer to this form. In the scene functions below the Scene is a
  // local, so the form ends with the function.
  zp::Form form;
  Scene(const char* caption, int w, int h) {
    form.setCaption(caption);
    form.setBorderStyle(zp::FormBorderStyle::Dialog);
    form.setBorderIcons(zp::biSystemMenu);
    form.setFont(zp::Font("宋体", -12));
    form.setClientSize(w, h);
    // The outer size is settled by setClientSize, so this call only moves the window. Starting at
    // 40,40 leaves room for the margin that saveWithPopup adds on the left and top: 40 - 8 = 32.
    form.setBounds(40, 40, form.width(), form.height());
  }
  zp::Label* label(const char* text, int x, int y) {
    // Nothing here deletes the label: it is handed to the form through the constructor, and the
    // scenes ignore the returned pointer.
    auto* l = new zp::Label(&form);
    l->setCaption(text);
    l->setBounds(x, y, 0, 0);
    return l;
  }
};

// Writes pictures to one folder and remembers their paths in the order saved, which becomes the
// order of "files" in the result. The folder must exist already; runGallery makes it before
// building this object.
class Gallery {
 public:
  explicit Gallery(fs::path dir) : dir_(std::move(dir)) {}

  void save(const std::string& name, const zp::Bitmap& picture) {
    fs::path file = dir_ / (name + ".png");
    try {
      zp::savePng(picture, file.string());
    } catch (const zp::ImageFileError& failure) {
      // The first file that cannot be written ends the whole gallery. Pictures saved before it
      // stay in the folder.
      throw UsageError(failure.what());
    }
    // Reached only when savePng did not throw, so no failed file is listed. A name used twice
    // would overwrite the first picture and be listed twice, so every scene needs names of its
    // own.
    written_.push_back(file.string());
  }
  // The form and the popup that shows over it.
  void saveWithPopup(const std::string& name, zp::Form& form) {
    zp::Rect area = form.boundsRect();
    // openPopup takes no form: it asks for whichever popup is open now. The caller must have
    // dropped its list down before this call.
    if (zp::Form* popup = zp::FormDriver::openPopup()) {
      // The area grows to the right and down only, which suits a list opening below its box. For a
      // form ending at x = 340, a popup ending at 400 moves the right side to 408, while one
      // ending at 330 leaves it at 340.
      area.right = std::max(area.right, popup->boundsRect().right + 8);
      area.bottom = std::max(area.bottom, popup->boundsRect().bottom + 8);
    }
    // Taken from the screen because the popup is a form of its own, which a snapshot of the host
    // form would not include.
    save(name, zp::snapshotScreen(area.inflate(8, 8)));
  }
  const std::vector<std::string>& written() const { return written_; }

 private:
  fs::path dir_;
  std::vector<std::string> written_;
};

// One form shows three variants: the default style, csDropDown, and a box without display names.
// Only the first is dropped down for the second picture.
void colourBoxes(Gallery& g) {
  Scene s("颜色", 300, 120);
  s.label("下拉列表:", 10, 14);
  auto* list = new rpt::TColorComboBox(&s.form);
  list->setBounds(90, 10, 190, 0);
  list->SetColorValue(zp::clRed);
  s.label("可输入:", 10, 48);
  auto* editable = new rpt::TColorComboBox(&s.form);
  editable->SetComboStyle(rpt::TOwnerDrawComboStyle::csDropDown);
  editable->setBounds(90, 44, 190, 0);
  editable->SetColorValue(zp::rgb(0, 128, 255));
  s.label("无名称:", 10, 82);
  auto* bare = new rpt::TColorComboBox(&s.form);
  bare->SetDisplayNames(false);
  bare->setBounds(90, 78, 190, 0);
  bare->SetColorValue(zp::clNavy);
  s.form.show();
  // The closed state has to be saved first, before the list is opened and the focus moves.
  g.save("color_combo_box", zp::snapshot(s.form));
  list->setFocus();
  list->setDroppedDown(true);
  list->highlight(11);
  g.saveWithPopup("color_combo_box_dropped", s.form);
  // Closed before the Scene ends, so that openPopup cannot find this list when the next scene asks
  // for its own.
  list->setDroppedDown(false);
}

void fontBoxes(Gallery& g) {
  Scene s("字体", 300, 60);
  s.label("字体:", 10, 14);
  auto* box = new rpt::TFontComboBox(&s.form);
  box->setBounds(60, 10, 220, 0);
  box->SetUseFonts(true);
  box->SetFontName("宋体");
  // Limits the rows shown at once, so the height of the second picture does not follow the length
  // of the font list.
  box->setDropDownCount(12);
  s.form.show();
  g.save("font_combo_box", zp::snapshot(s.form));
  box->setDroppedDown(true);
  g.saveWithPopup("font_combo_box_dropped", s.form);
  box->setDroppedDown(false);
}

void linesBoxes(Gallery& g) {
  Scene s("线型", 300, 60);
  s.label("线型:", 10, 14);
  auto* box = new rpt::TLinesComboBox(&s.form);
  box->setBounds(60, 10, 220, 0);
  // Chosen before the first picture, so the closed box shows dash-dot. The highlight on entry 1 is
  // set later and concerns the open list.
  box->SetPenStyle(zp::PenStyle::DashDot);
  s.form.show();
  g.save("lines_combo_box", zp::snapshot(s.form));
  box->setDroppedDown(true);
  box->highlight(1);
  g.saveWithPopup("lines_combo_box_dropped", s.form);
  box->setDroppedDown(false);
}

void checkControls(Gallery& g) {
  Scene s("客户", 300, 200);
  const char* captions[] = {"未选中", "已选中", "不确定"};
  // The index ties captions to states: 0, 1 and 2 are cast to CheckState, so the order of captions
  // must match that enum. The boxes sit 24 apart, at y = 10, 34 and 58.
  for (int i = 0; i < 3; ++i) {
    auto* box = new rpt::TErpDBCheckBox(&s.form);
    box->setCaption(captions[i]);
    box->setBounds(10, 10 + 24 * i, 110, 17);
    box->setState(zp::CheckState(i));
  }
  auto* list = new rpt::TDragCheckListBox(&s.form);
  list->setBounds(130, 10, 160, 180);
  for (const char* item : {"客户编号", "客户名称", "联系人", "电话", "地址", "信用额度"}) list->addItem(item);
  // Checked and unchecked entries alternate, so the drag below takes a checked entry (1) onto an
  // unchecked one (4).
  list->setChecked(1, true);
  list->setChecked(3, true);
  list->setChecked(5, true);
  s.form.show();
  list->setItemIndex(1);
  list->setFocus();
  g.save("check_controls", zp::snapshot(s.form));
  // Pressing on an entry and moving down outlines the entry under the pointer.
  zp::Point at = list->positionOnForm();
  // Item rectangles are relative to the list, while the mouse calls take form coordinates, hence
  // the offset by at. With the list at 130,10 the press lands at x = 170, 4 pixels below the top
  // of entry 1. Both rectangles are read before the press, so they describe the list in its
  // initial order.
  zp::Rect from = list->itemRect(1), over = list->itemRect(4);
  s.form.sendMouseDown(zp::MouseButton::Left, {at.x + 40, at.y + from.top + 4});
  s.form.sendMouseMove({at.x + 42, at.y + over.top + 4});
  // Must come between press and release, as the drag is in progress only while the button is down.
  g.save("drag_check_list_dragging", s.form.screenImage());
  // Releases at the point of the last move, so the drop falls on entry 4.
  s.form.sendMouseUp(zp::MouseButton::Left, {at.x + 42, at.y + over.top + 4});
  g.save("drag_check_list_dropped", zp::snapshot(s.form));
}

// readFormatFile takes a path, so the built-in sample is written to a temporary file and read back
// the way a user's format file is.
void formatPanels(Gallery& g, const Invocation& call) {
  fs::path dir = fs::temp_directory_path() / fs::path("rptframe-gallery-XXXXXX");
  std::string pattern = dir.string();
  // mkdtemp replaces the six X in place, so from here on pattern holds the real folder name and
  // dir still the template.
  if (!mkdtemp(pattern.data())) throw UsageError("cannot make a temporary folder for the sample format");
  fs::path file = fs::path(pattern) / "sample.format.json";
  // Removes the folder on every way out of the function, including an exception from
  // readFormatFile or save. The error_code form of remove_all is used because a destructor must
  // not throw.
  struct Cleanup {
    fs::path folder;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  } cleanup{pattern};
  {
    // The surrounding block ends the stream's life, which flushes and closes the file before it is
    // read.
    std::ofstream out(file, std::ios::binary);
    out << kSampleFormat;
  }
  (void)call;
  // Declared before the panel and the rulers, so it is destroyed after them; their EditData points
  // into it.
  auto format = readFormatFile(file.string(), Encoding(true));
  rpt::TRFmtPanel panel(nullptr);
  panel.setBounds(0, 0, format->format.PageWidth, format->format.PageHeight);
  panel.setColor(zp::clWhite);
  panel.setBevelOuter(zp::PanelBevel::None);
  panel.EditData = &format->format;
  g.save("format_panel", zp::snapshot(panel));
  rpt::TTopRuler top(nullptr);
  top.setAlign(zp::Align::Top);
  // Spans the page width, 560 in the sample, so that its marks can be compared with the format
  // panel's picture.
  top.setBounds(0, 0, format->format.PageWidth, 24);
  top.EditData = &format->format;
  g.save("top_ruler", zp::snapshot(top));
  rpt::TTopRuler left(nullptr);
  // The same class draws both rulers. This one is aligned left, and its long side is the page
  // height, 310 in the sample.
  left.setAlign(zp::Align::Left);
  left.setBounds(0, 0, 24, format->format.PageHeight);
  left.EditData = &format->format;
  g.save("left_ruler", zp::snapshot(left));
}

void modificationPanel(Gallery& g) {
  zp::AnyArray data(3, zp::Variant::null());
  // PreviewPageDataRead gets the page as an array of variants; the element lines go into element 2
  // as bytes, and elements 0 and 1 stay null.
  data[2] = zp::Variant::bytes(zp::ByteArray(kSamplePage.begin(), kSamplePage.end()));
  zp::Font font("宋体", 0);
  font.setSize(9);
  rpt::TRModiDataRec page;
  // The slots own the picture holders and have their full number from the start. Like page, they
  // are declared before the panel and so outlive it.
  std::vector<std::unique_ptr<rpt::ImageHolder>> slots(rpt::kMaxPagePictures);
  rpt::PreviewPageDataRead(data, 0, font, page, slots);
  rpt::TRmodiPanel panel(nullptr);
  panel.setBounds(0, 0, 560, 270);
  panel.setColor(zp::clWhite);
  panel.setBevelOuter(zp::PanelBevel::None);
  panel.ModiData = &page;
  g.save("modification_panel", zp::snapshot(panel));
  // The panel holds a pointer to page, so changing the record is enough for the next snapshot to
  // show the selection.
  page.ModiType = rpt::emCellSel;
  page.SelCell = 9;
  g.save("modification_panel_cell_selected", zp::snapshot(panel));
}

}  // namespace

Outcome runGallery(const Invocation& call) {
  std::optional<std::string> dir = call.args.value("o");
  // An empty value is refused like a missing option, before any folder is made or scene painted.
  if (!dir || dir->empty()) throw UsageError("-o DIR is required");
  std::error_code failed;
  fs::create_directories(*dir, failed);
  // With an error_code, create_directories reports a failure instead of throwing. The second test
  // refuses a path that exists but is not a folder.
  if (failed || !fs::is_directory(*dir)) throw UsageError("cannot make the folder " + *dir);
  Gallery g(*dir);
  colourBoxes(g);
  fontBoxes(g);
  linesBoxes(g);
  checkControls(g);
  formatPanels(g, call);
  modificationPanel(g);
  // Runs after the last scene, so the array holds all 14 paths in painting order. No definition is
  // parsed here that could fail, hence the empty error.
  return objectOutcome(std::nullopt, [&](JsonWriter& json) {
    json.key("files").beginArray();
    for (const std::string& f : g.written()) json.string(f);
    json.endArray();
  });
}

}  // namespace rpttool
