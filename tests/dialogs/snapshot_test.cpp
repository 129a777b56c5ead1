// Pictures of the boxes compared with reference PNGs: a question with Yes,
// No and Cancel; an input box with two fields and a check box; a status box
// with its gauge and Cancel. Run with ZEL_UPDATE_REFERENCE set to rewrite
// the references after a deliberate change (and look at them).
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "platform/gui/png.h"
#include "platform/gui/snapshot.h"
#include "tests/support/reference_picture.h"
#include "zelrun/dialogs/edit_box.h"
#include "zelrun/dialogs/msgbox.h"
#include "zelrun/dialogs/status_box.h"

namespace {

using namespace dialogtest;

void expectLikeReference(const zp::Bitmap& picture, const std::string& name) {
  reftest::expectLikeReference(picture, reftest::referenceDirOf("dialogs"), std::string(ZEL_BINARY_DIR) + "/snapshots",
                               name);
}

using Snapshots = DialogTest;

TEST_F(Snapshots, AQuestionWithYesNoAndCancel) {
  zp::Bitmap picture;
  user->then([&](zp::FormDriver& d) {
    picture = d.picture();
    d.press(1);
  });
  zel::JMBox3("本月凭证尚未过账，是否现在过账？", "凭证过账", 1);
  expectLikeReference(picture, "question_box.png");
}

TEST_F(Snapshots, AnInputBoxWithTwoFieldsAndACheckBox) {
  zp::Bitmap picture;
  user->then([&](zp::FormDriver& d) {
    picture = d.picture();
    d.press(1);
  });
  zel::EditBox("客户名称：|联系电话：", "客户资料", "北京华联商贸有限公司|010-6512 3456", "", "\x01设为默认客户", "",
               nullptr, zp::clBtnFace, zp::clInfoBk, zp::FormPosition::ScreenCenter, false, nullptr, nullptr, 200);
  expectLikeReference(picture, "input_box.png");
}

TEST_F(Snapshots, AStatusBoxWithGaugeAndCancel) {
  zel::JStatusBox box(nullptr);
  box.CreateSBox("正在生成月度报表，请稍候……", "报表", 0, 10);
  box.SetStatusBoxGauge(4);
  expectLikeReference(zp::snapshot(*box.window()), "status_box.png");
}

}  // namespace
