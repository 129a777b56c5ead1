/*
 * Checks the basic controls one at a time on a form: sizes, text entry, state changes, keyboard
 * routing, owner drawing, value ranges and ownership. Keys and characters are mostly sent to the
 * form, which passes them to the active control or to a matching button, so tests that type set
 * the focus first. Event counters tell user actions apart from silent changes made by code. Where
 * a control is a local variable it is declared after its form, so it is destroyed first and
 * detaches itself.
 */
#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/gui/bevel.h"
#include "platform/gui/bit_button.h"
#include "platform/gui/check_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/gauge.h"
#include "platform/gui/label.h"
#include "platform/gui/list_box.h"
#include "platform/gui/panel.h"
#include "platform/gui/scroll_bar.h"
#include "platform/gui/snapshot.h"

namespace {

using namespace zp;

using Controls = GuiTest;

TEST_F(Controls, DefaultSizesAreTheClassicOnes) {
  Form form;
  Button button(&form);
  Edit edit(&form);
  CheckBox box(&form);
  EXPECT_EQ(button.width(), 75);
  EXPECT_EQ(button.height(), 25);
  EXPECT_EQ(edit.width(), 121);
  EXPECT_EQ(edit.height(), 21);
  EXPECT_EQ(box.height(), 17);
}

TEST_F(Controls, LabelsSizeThemselvesToTheirText) {
  Form form;
  auto* label = new Label(&form);
  label->setFont(Font("宋体", -12));
  label->setCaption("中文");
  Size one = label->textExtent("中文");
  EXPECT_EQ(label->width(), one.cx);
  int lineHeight = label->height();
  // A line break makes two lines; the width follows the longer one and the height doubles, give or
  // take two pixels.
  label->setCaption("第一行\r\n第二行更长一些");
  EXPECT_NEAR(label->height(), 2 * lineHeight, 2);
  EXPECT_EQ(label->width(), label->textExtent("第二行更长一些").cx);
  label->setBounds(20, 30, 5, 5);  // an auto-sized label keeps its text's size
  EXPECT_EQ(label->left(), 20);
  EXPECT_NEAR(label->height(), 2 * lineHeight, 2);

  // Auto-sizing is switched off while the width is set, since an auto-sized label would go back to
  // the width of its text. Once it is on again with word wrap, only the height adapts.
  label->setAutoSize(false);
  label->setWordWrap(true);
  label->setWidth(40);
  label->setAutoSize(true);
  // Eleven characters of about 12 pixels each need some 132 pixels, more than three times the
  // width of 40, so at least three lines are expected.
  label->setCaption("含不适合线程执行的语句");
  EXPECT_EQ(label->width(), 40) << "word wrap keeps the width";
  EXPECT_GE(label->height(), 3 * lineHeight - 3);
  label->setCaption("");
  EXPECT_NEAR(label->height(), lineHeight, 1) << "an empty caption still has one line";
}

TEST_F(Controls, EditsTypeLimitAndMask) {
  Form form;
  auto* edit = new Edit(&form);
  form.show();
  // Text sent to the form goes to its active control, so the field needs the focus.
  edit->setFocus();
  form.sendText("ab中文");
  EXPECT_EQ(edit->text(), "ab中文");
  form.sendChar(char(vkBack));
  EXPECT_EQ(edit->text(), "ab中") << "backspace removes a whole character";
  // The limit counts bytes: "ab中" takes four, so a two-byte character is refused whole while a
  // single "x" still fits.
  edit->setMaxLength(5);
  form.sendText("文");  // two bytes over the limit of five
  EXPECT_EQ(edit->text(), "ab中");
  form.sendText("x");
  EXPECT_EQ(edit->text(), "ab中x");
  // Three characters take six bytes. Cutting at five would halve the last one, so the text falls
  // back to four bytes.
  edit->setText("一二三");
  EXPECT_EQ(edit->text(), "一二") << "shortened without splitting a character";
  edit->setPasswordChar('*');
  // The mask shows one star per character, not one per byte.
  EXPECT_EQ(edit->displayText(), "**");
  int changes = 0;
  // The handler is attached only now, so the edits above are not counted; replacing the selected
  // text must report one change, not a deletion and an insertion.
  edit->onChange = [&](Control&) { ++changes; };
  edit->selectAll();
  form.sendText("z");
  EXPECT_EQ(edit->text(), "z") << "typing replaces a selected text";
  EXPECT_EQ(changes, 1);
}

TEST_F(Controls, CheckBoxesCycleThroughTheirStates) {
  Form form;
  CheckBox box(&form);
  int clicks = 0;
  box.onClick = [&](Control&) { ++clicks; };
  box.click();
  EXPECT_EQ(box.state(), CheckState::Checked);
  box.click();
  EXPECT_EQ(box.state(), CheckState::Unchecked);
  // With the grayed state allowed the cycle has three steps: unchecked, checked, grayed, then
  // unchecked again.
  box.setAllowGrayed(true);
  box.click();
  box.click();
  EXPECT_EQ(box.state(), CheckState::Grayed);
  box.click();
  EXPECT_EQ(box.state(), CheckState::Unchecked);
  // Two clicks before the grayed state was allowed and three after it.
  EXPECT_EQ(clicks, 5);
  box.setChecked(true);
  EXPECT_EQ(clicks, 5) << "setting the state fires nothing";
}

TEST_F(Controls, BitButtonKindsGiveCaptionResultAndRole) {
  struct Case { BitBtnKind kind; const char* caption; ModalResult result; bool isDefault; bool isCancel; };
  // OK and Yes become the default button, Cancel and No the cancel button, and the others take
  // neither role. Help has no result, so it cannot close a form.
  const Case cases[] = {
      {BitBtnKind::OK, "OK", mrOk, true, false},        {BitBtnKind::Cancel, "Cancel", mrCancel, false, true},
      {BitBtnKind::Yes, "&Yes", mrYes, true, false},    {BitBtnKind::No, "&No", mrNo, false, true},
      {BitBtnKind::Abort, "Abort", mrAbort, false, false}, {BitBtnKind::Retry, "&Retry", mrRetry, false, false},
      {BitBtnKind::Ignore, "&Ignore", mrIgnore, false, false}, {BitBtnKind::All, "&All", mrAll, false, false},
      {BitBtnKind::Help, "&Help", mrNone, false, false},
  };
  Form form;
  for (const Case& k : cases) {
    // Each button lives for one round only, so no two default or cancel buttons meet on the form.
    BitBtn b(&form);
    b.setKind(k.kind);
    EXPECT_EQ(b.caption(), k.caption);
    EXPECT_EQ(b.modalResult(), k.result);
    EXPECT_EQ(b.isDefault(), k.isDefault);
    EXPECT_EQ(b.isCancel(), k.isCancel);
    EXPECT_FALSE(b.glyph().empty());
  }
  BitBtn cancel(&form);
  cancel.setKind(BitBtnKind::Cancel);
  // The result is overridden after setKind, which assigns one of its own and would put mrCancel
  // back if it came last.
  cancel.setModalResult(mrNone);  // a Cancel button that closes nothing
  cancel.click();
  EXPECT_EQ(form.modalResult(), mrNone);
}

TEST_F(Controls, TabMovesTheFocusInTabOrderAndPostedKeysArriveLater) {
  Form form;
  auto* edit = new Edit(&form);
  auto* first = new Button(&form);
  auto* hidden = new Button(&form);
  auto* second = new Button(&form);
  hidden->setVisible(false);
  form.show();
  // No focus was set: showing the form activates the first control in tab order, which starts out
  // as the order of creation.
  EXPECT_EQ(form.activeControl(), edit);
  form.sendKey(vkTab);
  EXPECT_EQ(form.activeControl(), first);
  form.sendKey(vkTab);
  EXPECT_EQ(form.activeControl(), second) << "hidden controls are skipped";
  form.sendKey(vkTab);
  EXPECT_EQ(form.activeControl(), edit) << "and the order wraps";
  form.sendKey(vkTab, ssShift);
  EXPECT_EQ(form.activeControl(), second);

  form.setTabOrder(second, 0);
  first->setFocus();
  // Posted keys wait in the message queue, unlike sent ones, so the focus stays on `first` until
  // processMessages delivers them.
  first->postKey(vkTab, 0, true);
  first->postKey(vkTab, 0, false);
  EXPECT_EQ(form.activeControl(), first);
  application().processMessages();
  EXPECT_EQ(form.activeControl(), second) << "first is last in the new order; Tab wraps to second";
}

TEST_F(Controls, EnterAndEscapeClickTheDefaultAndCancelButtons) {
  Form form;
  auto* edit = new Edit(&form);
  auto* ok = new Button(&form);
  auto* cancel = new Button(&form);
  ok->setDefault(true);
  ok->setModalResult(mrOk);
  cancel->setCancel(true);
  cancel->setModalResult(mrCancel);
  int okClicks = 0;
  ok->onClick = [&](Control&) { ++okClicks; };
  form.show();
  edit->setFocus();
  form.sendKey(vkReturn);
  EXPECT_EQ(form.modalResult(), mrOk);
  EXPECT_EQ(okClicks, 1);
  // The focus is still in the edit field; Escape reaches the cancel button from there just as
  // Enter reached the default one.
  form.sendKey(vkEscape);
  EXPECT_EQ(form.modalResult(), mrCancel);
  cancel->setFocus();
  form.sendKey(vkReturn);  // Enter on a focused button clicks that button
  // The count stays at one because the focused Cancel button takes Enter ahead of the default
  // button.
  EXPECT_EQ(okClicks, 1);
  ok->setFocus();
  form.sendKey(vkSpace);
  EXPECT_EQ(okClicks, 2);
}

TEST_F(Controls, AcceleratorLettersClickTheirButton) {
  Form form;
  auto* edit = new Edit(&form);
  auto* yes = new BitBtn(&form);
  yes->setKind(BitBtnKind::Yes);
  // The caption comes after setKind, which would otherwise replace it with the kind's own.
  yes->setCaption("是 (&Y)");
  auto* no = new BitBtn(&form);
  no->setKind(BitBtnKind::No);
  no->setCaption("否 (&N)");
  form.show();
  edit->setFocus();
  // Without Alt the letter is plain input for the field; with Alt the same letter reaches the
  // button although the field keeps the focus.
  form.sendChar('n');
  EXPECT_EQ(edit->text(), "n") << "a field takes the letter";
  EXPECT_EQ(form.modalResult(), mrNone);
  form.sendKey('N', ssAlt);
  EXPECT_EQ(form.modalResult(), mrNo);
  yes->setFocus();
  form.sendChar('y');
  EXPECT_EQ(form.modalResult(), mrYes) << "a letter typed on a button";
}

TEST_F(Controls, KeyPreviewLetsTheFormSeeKeysFirst) {
  Form form;
  auto* list = new ListBox(&form);
  form.setKeyPreview(true);
  std::vector<std::string> seen;
  form.onKeyDown = [&](Control&, KeyCode& key, ShiftState) {
    seen.push_back("form");
    if (key == vkEscape) {
      form.hide();
      // The key is passed by reference, and zeroing it consumes it. That is why Escape logs "form"
      // alone while Down logs "form" and then "list".
      key = 0;
    }
  };
  list->onKeyDown = [&](Control&, KeyCode&, ShiftState) { seen.push_back("list"); };
  form.show();
  form.sendKey(vkDown);
  form.sendKey(vkEscape);
  EXPECT_EQ(seen, (std::vector<std::string>{"form", "list", "form"}));
  EXPECT_FALSE(form.visible());
}

TEST_F(Controls, OwnerDrawnListsDrawVisibleLinesAndKeepTheSelectionInView) {
  Form form;
  // Forty rows of 13 pixels need 520, far more than this height, so selecting the last entry has
  // to scroll the list.
  form.setClientSize(200, 100);
  auto* list = new ListBox(&form);
  list->setAlign(Align::Client);
  list->setStyle(ListBoxStyle::OwnerDrawFixed);
  list->setItemHeight(13);
  EXPECT_EQ(list->boundsRect(), (Rect{0, 0, 200, 100}));
  std::vector<std::pair<int, OwnerDrawState>> drawn;
  list->onDrawItem = [&](ListBox&, Canvas& canvas, int index, Rect r, OwnerDrawState state) {
    drawn.push_back({index, state});
    canvas.fillRect(r);
  };
  for (int i = 0; i < 40; ++i) list->addItem("line " + std::to_string(i));
  list->setItemIndex(39);
  EXPECT_GT(list->topIndex(), 0);
  Rect last = list->itemRect(39);
  EXPECT_FALSE(last.isEmpty());
  // The selected row must be visible in full, not merely cut off at the lower edge.
  EXPECT_LE(last.bottom, 98);
  snapshot(form);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().first, 39);
  EXPECT_TRUE(drawn.back().second & odSelected);
  // Rows scrolled out of view are not drawn at all: the handler runs once for each visible row.
  EXPECT_EQ(int(drawn.size()), list->visibleItemCount());

  list->setTabStops({40, 220});
  int unit = list->fontMetrics().averageCharWidth;
  // Tab stops are given in quarters of the average character width. With a width of 6, stops 40
  // and 220 would lie at 60 and 330 pixels; multiplying before dividing keeps the fraction from
  // being lost early.
  EXPECT_EQ(list->tabStopPixels(), (std::vector<int>{40 * unit / 4, 220 * unit / 4}));
  form.show();
  list->setFocus();
  form.sendKey(vkHome);
  EXPECT_EQ(list->itemIndex(), 0);
  EXPECT_EQ(list->topIndex(), 0);
  form.sendKey(vkDown);
  EXPECT_EQ(list->itemIndex(), 1);
}

TEST_F(Controls, GaugeAndScrollBarKeepTheirRange) {
  Form form;
  Gauge gauge(&form);
  gauge.setMinValue(0);
  gauge.setMaxValue(10);
  // Values outside the range are clamped to the nearer end: 15 becomes 10 here, and 4 - 9 = -5
  // becomes 0 below.
  gauge.setProgress(15);
  EXPECT_EQ(gauge.progress(), 10);
  gauge.setProgress(4);
  EXPECT_EQ(gauge.percentDone(), 40);
  gauge.addProgress(-9);
  EXPECT_EQ(gauge.progress(), 0);
  gauge.setMaxValue(0);
  EXPECT_EQ(gauge.percentDone(), 0) << "an empty range is 0 per cent, not a division by zero";

  ScrollBar bar(&form);
  int changes = 0;
  bar.onChange = [&](Control&) { ++changes; };
  bar.setRange(0, 20);
  bar.setLargeChange(5);
  bar.setPosition(30);
  EXPECT_EQ(bar.position(), 20);
  KeyCode key = vkPrior;
  // Page Up moves by the large change, from 20 to 15. The key sits in a variable because keyDown
  // takes it by reference.
  bar.keyDown(key, 0);
  EXPECT_EQ(bar.position(), 15);
  // One change for the clamped position and one for the key; setting the range and the step
  // reports none.
  EXPECT_EQ(changes, 2);
}

TEST_F(Controls, ChildrenAreOwnedByTheirParent) {
  auto form = std::make_unique<Form>();
  auto* panel = new Panel(form.get());
  auto* inner = new Label(panel);
  // A weak pointer watches the label without keeping it alive.
  std::weak_ptr<void> innerAlive = inner->lifetime();
  {
    Bevel local(form.get());  // a child that goes first detaches itself
    // The panel and the bevel count, but not the label, which is the panel's child.
    EXPECT_EQ(form->controlCount(), 2);
  }
  EXPECT_EQ(form->controlCount(), 1);
  // Destroying the form has to reach two levels down, through the panel to its label.
  form.reset();
  EXPECT_TRUE(innerAlive.expired());
}

}  // namespace
