/*
 * Shows forms modally and has an installed user object answer them, then checks the result, the
 * placement, the active form and when the form is freed. Because showModal returns only after an
 * answer or a failure, the answers are always queued before the call. A test user works through
 * button presses or callbacks, while a scripted user takes one line of text per form. Most tests
 * build their form with a small helper that stacks fields, check boxes and a row of buttons.
 * Running out of answers is an exception rather than an endless wait.
 */
#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/gui/bit_button.h"
#include "platform/gui/check_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/label.h"
#include "platform/gui/scripted_user.h"
#include "platform/gui/test_user.h"

namespace {

using namespace zp;

using ModalForms = GuiTest;

// A box in the style of the message and input boxes: a text, optional
// fields and check boxes, and bit buttons of the given kinds.
struct Box {
  // The form is on the heap because one test lets it free itself. This struct has no destructor,
  // so the other tests delete the form; the lists below only point at its children.
  Form* form = new Form;
  std::vector<Edit*> edits;
  std::vector<CheckBox*> boxes;
  std::vector<BitBtn*> buttons;

  Box(const char* caption, std::vector<std::pair<BitBtnKind, const char*>> kinds, int fields = 0,
      int checks = 0) {
    form->setCaption(caption);
    form->setBorderStyle(FormBorderStyle::Single);
    form->setBorderIcons(biSystemMenu);
    auto* text = new Label(form);
    text->setCaption("请确认操作");
    text->setBounds(18, 18, 0, 0);
    // The rows share one running y. Two fields and two check boxes take it from 40 to 148, which
    // puts the buttons at 158 and makes the client area 198 high.
    int y = 40;
    for (int i = 0; i < fields; ++i, y += 30) {
      edits.push_back(new Edit(form));
      edits.back()->setBounds(18, y, 150, 21);
    }
    for (int i = 0; i < checks; ++i, y += 24) {
      boxes.push_back(new CheckBox(form));
      boxes.back()->setCaption("选项" + std::to_string(i + 1));
      boxes.back()->setBounds(18, y, 100, 17);
    }
    int x = 18;
    for (auto [kind, caption] : kinds) {
      buttons.push_back(new BitBtn(form));
      buttons.back()->setKind(kind);
      // The caption follows setKind, which sets one of its own.
      buttons.back()->setCaption(caption);
      buttons.back()->setBounds(x, y + 10, 75, 25);
      x += 85;
    }
    // Here x is already past the last button: three buttons give 18 + 3 * 85 = 273, so the client
    // width is 283.
    form->setClientSize(x + 10, y + 50);
  }
};

const std::vector<std::pair<BitBtnKind, const char*>> yesNoCancel = {
    {BitBtnKind::Yes, "是 (&Y)"}, {BitBtnKind::No, "否 (&N)"}, {BitBtnKind::Cancel, "取消 (&C)"}};

TEST_F(ModalForms, TheTestUserPressesButtonsByCaptionLetterOrPosition) {
  auto user = install(std::make_shared<TestUser>());
  // Each answer serves one showModal: a caption without its accelerator, the accelerator letter, a
  // position counted from 1, and the complete caption.
  user->thenPress("否").thenPress("y").thenPress("3").thenPress("取消 (&C)");
  const ModalResult expected[] = {mrNo, mrYes, mrCancel, mrCancel};
  for (ModalResult want : expected) {
    Box box("请选择", yesNoCancel);
    EXPECT_EQ(box.form->showModal(), want);
    EXPECT_FALSE(box.form->visible());
    EXPECT_FALSE(box.form->modal());
    delete box.form;
  }
  ASSERT_EQ(user->seen().size(), 4u);
  const std::string& first = user->seen()[0].description;
  EXPECT_NE(first.find("== 请选择 =="), std::string::npos) << first;
  EXPECT_NE(first.find("请确认操作"), std::string::npos);
  // The description drops the ampersands, numbers the buttons by position and marks the default
  // one with a star.
  EXPECT_NE(first.find("[1] 是 (Y) *  [2] 否 (N)  [3] 取消 (C)"), std::string::npos) << first;
  EXPECT_EQ(user->seen()[0].picture.width(), 18 + 3 * 85 + 10 + 6);
}

TEST_F(ModalForms, TheActiveFormIsTheModalOneWhileItWaits) {
  Form main;
  main.setCaption("主窗口");
  main.show();
  application().setMainForm(&main);
  Form* activeDuring = nullptr;
  auto user = install(std::make_shared<TestUser>());
  user->then([&](FormDriver& f) {
    activeDuring = screen().activeForm();
    f.press("确定");
  });
  Box box("确认", {{BitBtnKind::OK, "确定 (&O)"}});
  box.form->setPosition(FormPosition::MainFormCenter);
  // The main form moves after the box was told to centre on it, so the position has to be worked
  // out at showing time.
  main.setBounds(100, 100, 400, 300);
  EXPECT_EQ(box.form->showModal(), mrOk);
  EXPECT_EQ(activeDuring, box.form);
  EXPECT_EQ(screen().activeForm(), &main);
  // Halving whole numbers can lose a pixel, hence the tolerance of one.
  EXPECT_NEAR(box.form->left() + box.form->width() / 2, 100 + 400 / 2, 1);
  EXPECT_NEAR(box.form->top() + box.form->height() / 2, 100 + 300 / 2, 1);
  delete box.form;
}

TEST_F(ModalForms, PositionKindsCentreOnTheScreenOrTheOwner) {
  Form owner;
  owner.setBounds(10, 20, 300, 200);
  Form form(&owner);
  form.setBounds(0, 0, 100, 50);
  form.setPosition(FormPosition::OwnerFormCenter);
  form.show();
  // The owner's centre is (160, 120); taking off half of 100 by 50 gives the corner (110, 95).
  EXPECT_EQ(form.boundsRect(), (Rect{110, 95, 210, 145}));
  form.hide();
  // The form is hidden before each change because the placement is applied when it is shown.
  form.setPosition(FormPosition::ScreenCenter);
  form.show();
  // These numbers follow from a screen of 1024 by 768: (1024 - 100) / 2 = 462 and (768 - 50) / 2 =
  // 359.
  EXPECT_EQ(form.boundsRect(), (Rect{462, 359, 562, 409}));
  form.hide();
  form.setPosition(FormPosition::Designed);
  form.setBounds(5, 6, 100, 50);
  form.show();
  EXPECT_EQ(form.left(), 5);
}

TEST_F(ModalForms, AFormThatFreesItselfGoesAtTheNextMessages) {
  auto user = install(std::make_shared<TestUser>());
  user->thenPress("确定");
  Box box("确认", {{BitBtnKind::OK, "确定 (&O)"}});
  box.form->setFreeOnClose(true);
  // The form is not deleted by hand here; the weak pointer shows when it goes, which is at
  // processMessages and not when showModal returns.
  std::weak_ptr<void> alive = box.form->lifetime();
  EXPECT_EQ(box.form->showModal(), mrOk);
  EXPECT_FALSE(alive.expired()) << "the result can still be read";
  application().processMessages();
  EXPECT_TRUE(alive.expired());
}

TEST_F(ModalForms, AFormWithoutAnAnswerFailsAndCanBeShownAgain) {
  Box box("确认", {{BitBtnKind::OK, "确定 (&O)"}});
  // No user is installed yet, so nobody can answer. The failed call must leave the form hidden and
  // no longer modal, or the later showing could not work.
  EXPECT_THROW(box.form->showModal(), UserGaveUp);
  EXPECT_FALSE(box.form->visible());
  EXPECT_FALSE(box.form->modal());
  box.form->show();
  // A form that is already visible cannot be shown modally; it has to be hidden first.
  EXPECT_THROW(box.form->showModal(), FormStateError);
  box.form->hide();
  install(std::make_shared<TestUser>())->thenPress("1");
  EXPECT_EQ(box.form->showModal(), mrOk);
  delete box.form;
}

TEST_F(ModalForms, ADisabledCloseCommandIsIgnoredAndCloseQueryCanRefuse) {
  auto user = install(std::make_shared<TestUser>());
  bool closed = true;
  int queries = 0;
  // One showModal uses up all three steps, because a close that is ignored or refused sends it
  // back to the user for the next one.
  user->then([&](FormDriver& f) { closed = f.closeWindow(); })
      .then([&](FormDriver& f) { f.press("否"); })
      .then([&](FormDriver& f) { f.press("是"); });
  Box box("确认", yesNoCancel);
  box.form->setSystemCloseEnabled(false);
  box.form->onCloseQuery = [&](Form& f, bool& canClose) {
    ++queries;
    // The result is already set when the query runs, so the handler can judge by the button
    // pressed.
    canClose = f.modalResult() != mrNo;  // No is refused; the user is asked again
  };
  EXPECT_EQ(box.form->showModal(), mrYes);
  EXPECT_FALSE(closed);
  // The presses of No and Yes each raise a query; the disabled close command raises none.
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(user->pendingSteps(), 0u);

  box.form->setSystemCloseEnabled(true);
  // The query handler is still attached, but it refuses only mrNo, so this cancel goes through.
  user->then([](FormDriver& f) { f.closeWindow(); });
  EXPECT_EQ(box.form->showModal(), mrCancel) << "closing a modal form cancels it";
  delete box.form;
}

TEST_F(ModalForms, TheScriptedUserFillsFieldsChecksBoxesAndPresses) {
  // Each string answers one form, with tabs between its pieces: first the fields, then the check
  // boxes as 1 or 0, then the button. The first one fills 北京, skips the second field, ticks one
  // box, clears the other and presses 确定.
  install(std::make_shared<ScriptedUser>(std::vector<std::string>{
      "北京\t\t1\t0\t确定", "\t密码\t\t\t", "x\tCancel"}));
  const std::vector<std::pair<BitBtnKind, const char*>> okCancel = {
      {BitBtnKind::OK, "确定 (&O)"}, {BitBtnKind::Cancel, "取消 (&C)"}};
  Box first("输入", okCancel, 2, 2);
  first.edits[1]->setText("默认");
  first.boxes[1]->setChecked(true);
  EXPECT_EQ(first.form->showModal(), mrOk);
  EXPECT_EQ(first.edits[0]->text(), "北京");
  EXPECT_EQ(first.edits[1]->text(), "默认") << "an empty piece keeps the field";
  EXPECT_TRUE(first.boxes[0]->checked());
  EXPECT_FALSE(first.boxes[1]->checked());

  Box second("输入", okCancel, 2, 2);
  EXPECT_EQ(second.form->showModal(), mrOk) << "an empty button piece presses the default";
  EXPECT_EQ(second.edits[1]->text(), "密码");

  Box third("输入", okCancel, 1);
  // The button has the Cancel kind but the caption 取消, and the script looks for the caption.
  EXPECT_THROW(third.form->showModal(), UserActionError) << "there is no button Cancel";
  Box fourth("输入", okCancel, 1);
  // The failed third form used up the last string, so nothing is left for this one.
  EXPECT_THROW(fourth.form->showModal(), UserGaveUp) << "no answers left";
  for (Form* f : {first.form, second.form, third.form, fourth.form}) delete f;
}

}  // namespace
