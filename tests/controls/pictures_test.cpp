// Reference pictures of the pickers dropped down and of the check controls.
// ZEL_UPDATE_REFERENCE=1 writes them anew; every run also leaves its
// pictures in build/snapshots for a person to look at.
#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/form_driver.h"
#include "platform/gui/label.h"
#include "platform/gui/png.h"
#include "platform/gui/snapshot.h"
#include "rptframe/controls/color_combo_box.h"
#include "rptframe/controls/drag_check_list_box.h"
#include "rptframe/controls/erp_db_check_box.h"
#include "rptframe/controls/font_combo_box.h"
#include "rptframe/controls/lines_combo_box.h"
#include "tests/support/reference_picture.h"

namespace {

using namespace rpt;

// Font hinting may differ this much across library versions, in this share of the pixels.
constexpr reftest::Tolerance tolerance{.channel = 48, .differingShare = 0.015};

void expectLooksLikeReference(const zp::Bitmap& picture, const std::string& name) {
  reftest::expectLikeReference(picture, reftest::referenceDirOf("controls"), std::string(ZEL_BINARY_DIR) + "/snapshots",
                               name, tolerance);
}

// A dialog in the Chinese dialog font at a fixed place on the screen.
struct Dialog {
  zp::Form form;
  explicit Dialog(const char* caption, int w, int h) {
    form.setCaption(caption);
    form.setBorderStyle(zp::FormBorderStyle::Dialog);
    form.setBorderIcons(zp::biSystemMenu);
    form.setFont(zp::Font("宋体", -12));
    form.setClientSize(w, h);
    form.setBounds(20, 20, form.width(), form.height());
  }
  ~Dialog() { zp::application().processMessages(); }
  // The form with the list dropped below it.
  zp::Bitmap withList() {
    zp::Rect area = form.boundsRect();
    if (zp::Form* popup = zp::FormDriver::openPopup()) area.bottom = std::max(area.bottom, popup->boundsRect().bottom);
    return zp::snapshotScreen(area.inflate(4, 4));
  }
};

TEST(Pictures, TheColourBoxDroppedDown) {
  Dialog d("颜色", 220, 60);
  auto* box = new TColorComboBox(&d.form);
  box->setBounds(10, 10, 200, 0);
  d.form.show();
  box->SetColorValue(zp::clRed);
  box->setDroppedDown(true);
  box->highlight(12);
  expectLooksLikeReference(d.withList(), "color_combo_box_dropped.png");
}

TEST(Pictures, TheFontBoxDroppedDownWithFacesInTheirFace) {
  // A fixed set of faces, so the picture does not follow the machine's fonts.
  TFontComboBox::SetPrinterFontSource([] {
    std::vector<TFontFamilyReport> faces;
    for (const char* face : {"宋体", "黑体", "楷体", "Arial", "Courier New", "Times New Roman"})
      faces.push_back({face, 0, false, TRUETYPE_FONTTYPE});
    faces.push_back({"打印机字体", 134, true, DEVICE_FONTTYPE});
    return faces;
  });
  Dialog d("字体", 240, 60);
  auto* box = new TFontComboBox(&d.form);
  box->setBounds(10, 10, 220, 0);
  box->SetDevice(TFontDevice::fdPrinter);
  box->SetUseFonts(true);
  d.form.show();
  box->SetFontName("黑体");
  box->setDroppedDown(true);
  expectLooksLikeReference(d.withList(), "font_combo_box_dropped.png");
  TFontComboBox::SetPrinterFontSource(nullptr);
}

TEST(Pictures, TheLinesBoxDroppedDown) {
  Dialog d("线型", 220, 60);
  auto* box = new TLinesComboBox(&d.form);
  box->setBounds(10, 10, 200, 0);
  d.form.show();
  box->SetPenStyle(zp::PenStyle::Dash);
  box->setDroppedDown(true);
  expectLooksLikeReference(d.withList(), "lines_combo_box_dropped.png");
}

TEST(Pictures, TheCheckControls) {
  Dialog d("客户", 300, 150);
  const char* captions[] = {"未选中", "已选中", "不确定"};
  for (int i = 0; i < 3; ++i) {
    auto* box = new TErpDBCheckBox(&d.form);
    box->setCaption(captions[i]);
    box->setBounds(10, 10 + 24 * i, 110, 17);
    box->setState(zp::CheckState(i));
  }
  auto* list = new TDragCheckListBox(&d.form);
  list->setBounds(130, 10, 160, 130);
  for (const char* item : {"客户编号", "客户名称", "联系人", "电话", "地址"}) list->addItem(item);
  list->setChecked(1, true);
  list->setChecked(3, true);
  d.form.show();
  list->setItemIndex(1);
  list->setFocus();
  expectLooksLikeReference(zp::snapshot(d.form), "check_controls.png");
}

}  // namespace
