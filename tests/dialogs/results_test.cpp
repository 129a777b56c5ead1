// What the message and input boxes answer, the settings they read, and the
// sounds they make.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "platform/gui/bit_button.h"
#include "platform/gui/edit.h"
#include "platform/gui/label.h"
#include "zelrun/dialogs/box_settings.h"
#include "zelrun/dialogs/edit_box.h"
#include "zelrun/dialogs/msgbox.h"
#include "zelrun/dialogs/sounds.h"

namespace {

using namespace dialogtest;
using Event = zp::RecordingSoundSink::Event;
using EventKind = zp::RecordingSoundSink::Kind;

using MessageBoxes = DialogTest;

// Checks what the boxes return, which shared settings they read and write, and which sounds they
// ask for. A test queues user steps, calls a box, and compares the answer with the look taken
// while the box was open and with the events in the recording sink. One queued step serves one
// box, and a box that finds no step fails, which is how the failure answers are reached. User and
// sink last for a whole test, so loops over rows clear the sounds or compare counts. The flag rows
// here split into icon and button set: 0x24 is icon 0x20 with set 4, Yes and No, which answer 6
// and 7.
TEST_F(MessageBoxes, TheFlagsWordChoosesButtonsIconAndSound) {
  struct Row {
    uint32_t flags;
    bool noBeep;
    const char* press;
    std::vector<std::string> buttons;
    bool icon;
    // The beep carries the icon bits of the flags, 0x20 for 0x24, and 0 when there is no icon.
    std::vector<Event> sounds;
    int32_t result;
  };
  const Row rows[] = {
      {0x24, false, "1", {"是 (&Y)", "否 (&N)"}, true, {{EventKind::Beep, 0x20, {}}}, 6},
      {0x24, true, "2", {"是 (&Y)", "否 (&N)"}, true, {}, 7},
      {0x0, false, "1", {"确定 (&O)"}, false, {{EventKind::Beep, 0, {}}}, 1},
      {0x12, true, "3", {"中止 (&A)", "再试 (&R)", "忽略 (&I)"}, true, {}, 5},
      {0x35, true, "1", {"再试 (&R)", "取消 (&C)"}, true, {}, 4},
      {0x41, true, "2", {"确定 (&O)", "取消 (&C)"}, true, {}, 2},
  };
  for (const Row& r : rows) {
    // The sink is shared by the rows, so events of the row before would otherwise be counted here.
    sounds->clear();
    Look look;
    user->then(lookThenPress(look, r.press));
    EXPECT_EQ(zel::MsgBox("正文", "标题", r.noBeep, r.flags), r.result) << std::hex << r.flags;
    std::vector<std::string> captions;
    // Buttons are created from left to right, so their captions can be compared as an ordered
    // list.
    for (const Part& b : look.all("TBitBtn")) captions.push_back(b.text);
    EXPECT_EQ(captions, r.buttons) << std::hex << r.flags;
    EXPECT_EQ(look.all("TImage").size(), r.icon ? 1u : 0u) << std::hex << r.flags;
    EXPECT_EQ(sounds->events(), r.sounds) << std::hex << r.flags;
  }
}

// Sets 6 and 7 are refused before anything happens: the answer is 0, and neither a box nor a beep
// comes, although beeping is on. An icon in the flags, 0x26, makes no difference.
TEST_F(MessageBoxes, AnUnknownButtonSetShowsNothing) {
  EXPECT_EQ(zel::MsgBox("正文", "", false, 0x7), 0);
  EXPECT_EQ(zel::MsgBox("正文", "", false, 0x26), 0);
  EXPECT_TRUE(user->seen().empty());
  EXPECT_TRUE(sounds->events().empty());
}

TEST_F(MessageBoxes, DecodingTheFlagsWord) {
  // 0x10124 is 0x10000 to come to the front, 0x100 for the second button as default, 0x20 for the
  // icon and 4 for Yes and No.
  const zel::MsgBoxFlags f = zel::decodeMsgBoxFlags(0x10124);
  EXPECT_TRUE(f.bringToFront);
  EXPECT_EQ(f.defaultButton, 2);
  EXPECT_EQ(f.icon, zel::kMbIconQuestion);
  EXPECT_EQ(f.buttonSet, zel::kMbYesNo);
  const zel::MsgBoxFlags g = zel::decodeMsgBoxFlags(0x323);
  EXPECT_FALSE(g.bringToFront);
  // The default is the 0x300 digit plus one and is not held to the number of buttons: here it is
  // 4, though Yes, No and Cancel are three.
  EXPECT_EQ(g.defaultButton, 4);
  EXPECT_EQ(g.buttonSet, zel::kMbYesNoCancel);
}

TEST_F(MessageBoxes, BringingToTheFrontNeedsAnActiveForm) {
  zp::Application& app = zp::application();
  app.loseForeground();
  // Counters are read before the call and compared as differences, because the application object
  // outlives a single test.
  const int before = app.bringToFrontCount();
  user->thenPress("1");
  EXPECT_EQ(zel::MsgBox("正文", "", true, 0x10124), 6);
  EXPECT_EQ(app.bringToFrontCount(), before);  // no form was active

  // The same flags are tried again with an active form, which is what was lacking above.
  zp::Form host;
  host.setCaption("主窗口");
  host.show();
  app.minimize();
  zel::msgBoxSettings().mb_ForceBoxUp = true;
  // Read after the test's own minimize call, so the one extra count below comes from the box.
  const int minimized = app.minimizeCount();
  Look look;
  user->then(lookThenPress(look, "1"));
  EXPECT_EQ(zel::MsgBox("正文", "", true, 0x10124), 6);
  EXPECT_EQ(app.bringToFrontCount(), before + 1);
  EXPECT_EQ(app.minimizeCount(), minimized + 1);  // and restored again
  EXPECT_FALSE(app.minimized());
  EXPECT_EQ(look.caption, "主窗口");  // an empty caption takes the active form's
  // The 0x100 in the flags makes the second button the default.
  EXPECT_EQ(look.focused, "否 (&N)");
}

TEST_F(MessageBoxes, MsgBoxSIsASilentInformationBox) {
  Look look;
  user->then(lookThenPress(look, "1"));
  EXPECT_TRUE(zel::MsgBoxS("完成"));
  EXPECT_EQ(look.all("TBitBtn").size(), 1u);
  EXPECT_EQ(look.all("TImage").size(), 1u);
  EXPECT_TRUE(sounds->events().empty());
  // Nobody to answer: the box fails and answers false.
  EXPECT_FALSE(zel::MsgBoxS("完成"));
}

// These boxes answer with the button's position, not the platform's code: Yes is 1 here where
// MsgBox gives 6. The default button decides the focus and leaves the numbering alone.
TEST_F(MessageBoxes, TheJBoxesMapTheirAnswers) {
  struct Row {
    int32_t (*box)(std::string_view, std::string_view, int32_t);
    int32_t defaultButton;
    const char* press;
    const char* focused;
    int32_t result;
  };
  const Row rows[] = {
      {zel::JMBox21, 1, "1", "确定 (&O)", 1}, {zel::JMBox21, 2, "2", "取消 (&C)", 2},
      {zel::JMBox22, 1, "1", "是 (&Y)", 1},   {zel::JMBox22, 2, "2", "否 (&N)", 2},
      {zel::JMBox3, 1, "1", "是 (&Y)", 1},    {zel::JMBox3, 2, "2", "否 (&N)", 2},
      {zel::JMBox3, 3, "3", "取消 (&C)", 3},
  };
  for (const Row& r : rows) {
    Look look;
    user->then(lookThenPress(look, r.press));
    EXPECT_EQ(r.box("正文", "", r.defaultButton), r.result) << r.press;
    EXPECT_EQ(look.focused, r.focused) << r.press;
  }
  // A box that could not be shown counts as the last answer.
  EXPECT_EQ(zel::JMBox22("正文", "", 1), 2);
  // With no step queued the box fails, and the failure is reported as Cancel, so a caller cannot
  // tell the two apart.
  EXPECT_EQ(zel::JMBox3("正文", "", 1), 3);
}

// Answers start at 11, which keeps them apart from the 0 that means no box was shown.
TEST_F(MessageBoxes, TheListStyleAnswersTenPlusTheButtonNumber) {
  for (int press = 1; press <= 4; ++press) {
    Look look;
    user->then(lookThenPress(look, std::to_string(press)));
    EXPECT_EQ(zel::MsgBoxEX("正文", "", nullptr, nullptr, zp::FormPosition::MainFormCenter, "|甲|乙|丙|丁", "",
                            false, false, zp::clBtnFace, 1),
              10 + press);
    const std::vector<Part> buttons = look.all("TBitBtn");
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0].text, "甲");  // the leading "|" is dropped
    EXPECT_EQ(buttons[1].bounds.top, buttons[0].bounds.top);
    // Four buttons go into two columns, so the third opens the second row, 25 + 12 = 37 lower.
    EXPECT_EQ(buttons[2].bounds.top, buttons[0].bounds.top + 37);  // two rows of two
  }
  Look look;
  user->then(lookThenPress(look, "3"));
  // An empty caption between two separators still makes a button and takes a number, so the last
  // one is button 3 and answers 13.
  EXPECT_EQ(zel::MsgBoxEX("正文", "", nullptr, nullptr, zp::FormPosition::MainFormCenter, "甲||乙", "", false,
                          false, zp::clBtnFace, 3),
            13);
  EXPECT_EQ(look.all("TBitBtn")[1].text, "");  // two adjacent separators
  EXPECT_EQ(look.focused, "乙");
  // An answer of 0 alone would not prove that the box stayed away, so the number of boxes the user
  // has seen is compared too.
  const size_t seen = user->seen().size();
  EXPECT_EQ(zel::MsgBoxEX("正文", "", nullptr, nullptr, zp::FormPosition::MainFormCenter, "", "", false, false,
                          zp::clBtnFace, 1),
            0);
  EXPECT_EQ(user->seen().size(), seen);
}

TEST_F(MessageBoxes, GlyphsAndAPictureGoOnTheListStyleBox) {
  // One glyph for two buttons: the list may be shorter than the captions, and the buttons left
  // over get none.
  const std::vector<zp::Bitmap> glyphs{zp::Bitmap(16, 16, zp::clRed)};
  zp::Picture picture;
  picture.setBitmap(zp::Bitmap(40, 24, zp::clBlue));
  zp::Bitmap firstGlyph;
  // Starts as true so that the check below fails if the step never runs.
  bool secondHasGlyph = true;
  user->then([&](zp::FormDriver& d) {
    // The cast to a reference throws if the button is of another class, so a wrong control cannot
    // pass unnoticed.
    firstGlyph = dynamic_cast<zp::BitBtn&>(d.button(1)).glyph();
    secondHasGlyph = !dynamic_cast<zp::BitBtn&>(d.button(2)).glyph().empty();
    EXPECT_EQ(lookAt(d.form()).one("TImage").bounds, zp::Rect::ofSize(22, 14, 40, 24));
    d.press(2);
  });
  EXPECT_EQ(zel::MsgBoxEX("正文", "", &picture, &glyphs, zp::FormPosition::MainFormCenter, "甲|乙", "", false, false,
                          zp::clBtnFace, 1),
            12);
  EXPECT_EQ(firstGlyph, glyphs[0]);
  EXPECT_FALSE(secondHasGlyph);
}

using BoxSettings = DialogTest;

// An empty caption means "use the default", and showing a box writes that default back into the
// settings. A caption set by the host stays until it is cleared.
TEST_F(BoxSettings, CaptionsKeepWhatTheHostSetAndRefillWhenCleared) {
  EXPECT_EQ(zel::statusBoxSettings().mb_BtnCancel, "");
  EXPECT_EQ(zel::msgBoxSettings().mb_BtnOk, "确定 (&O)");
  EXPECT_EQ(zel::msgBoxSettings().mb_BtnHeight, 0);
  EXPECT_FALSE(zel::msgBoxSettings().mb_MsgFont.has_value());

  zel::msgBoxSettings().mb_BtnOk = "好";
  Look look;
  user->then(lookThenPress(look, "1"));
  zel::MsgBoxS("完成");
  EXPECT_EQ(look.one("TBitBtn").text, "好");

  // Clearing is enough: the next box fills the field again, as the last check of the stored
  // setting shows.
  zel::msgBoxSettings().mb_BtnOk.clear();
  user->then(lookThenPress(look, "1"));
  zel::MsgBoxS("完成");
  EXPECT_EQ(look.one("TBitBtn").text, "确定 (&O)");
  EXPECT_EQ(zel::msgBoxSettings().mb_BtnOk, "确定 (&O)");
}

TEST_F(BoxSettings, FontsAndButtonSizesApply) {
  zel::msgBoxSettings().mb_BtnWidth = 90;
  zel::msgBoxSettings().mb_BtnHeight = 30;
  // A negative height gives the character height in pixels, so this is a 20-pixel font.
  zel::msgBoxSettings().mb_MsgFont = zp::Font("黑体", -20);
  zp::Font buttonFont;
  zp::Font messageFont;
  Look look;
  user->then([&](zp::FormDriver& d) {
    look = lookAt(d.form());
    // Fonts are not part of a Look, so they are copied from the controls while the box is open.
    buttonFont = d.button(1).font();
    messageFont = d.labels().front()->font();
    d.press(1);
  });
  zel::MsgBox("正文", "", true, 0x40);
  EXPECT_EQ(look.one("TBitBtn").bounds.width(), 90);
  EXPECT_EQ(look.one("TBitBtn").bounds.height(), 30);
  EXPECT_EQ(messageFont.name(), "黑体");
  // Without mb_MsgFont the message is in 12-pixel SimSun.
  zel::msgBoxSettings().mb_MsgFont.reset();
  user->then([&](zp::FormDriver& d) {
    messageFont = d.labels().front()->font();
    d.press(1);
  });
  zel::MsgBox("正文", "", true, 0x40);
  EXPECT_EQ(messageFont.name(), "宋体");
  EXPECT_EQ(messageFont.height(), -12);
  EXPECT_EQ(messageFont.charset(), zp::ansiCharset);
}

using Sounds = DialogTest;

// The named sounds match in upper or lower case, and a number becomes a beep with that code, 65535
// giving 0xFFFF. A .wav path is a file, and other words are resources. "00" is the edge case: it
// is not read as zero but as a resource name.
TEST_F(Sounds, SoundNamesSelectBeepsFilesAndResources) {
  using K = zel::SoundChoice::Kind;
  const std::pair<const char*, zel::SoundChoice> rows[] = {
      {"", {K::None, 0, {}}},
      {"mb_iconinformation", {K::Beep, 0x40, {}}},
      {"MB_IconExclamation", {K::Beep, 0x30, {}}},
      {"MB_ICONQUESTION", {K::Beep, 0x20, {}}},
      {"Mb_IconError", {K::Beep, 0x10, {}}},
      {"beep", {K::Beep, 0, {}}},
      {"0", {K::Beep, 0, {}}},
      {"65535", {K::Beep, 0xFFFF, {}}},
      {"C:\\sounds\\ding.wav", {K::WaveFile, 0, "C:\\sounds\\ding.wav"}},
      {"TADA", {K::WaveResource, 0, "TADA"}},
      {"00", {K::WaveResource, 0, "00"}},
  };
  for (const auto& [name, choice] : rows) EXPECT_EQ(zel::soundFor(name), choice) << name;

  zel::playSoundName("C:\\sounds\\ding.wav");
  zel::playSoundName("TADA");
  zel::playSoundName("BEEP");
  zel::stopSounds();
  // The events are compared in order, so the stop has to be recorded last.
  const std::vector<Event> expected = {{EventKind::WaveFile, 0, "C:\\sounds\\ding.wav"},
                                       {EventKind::WaveResource, 0, "TADA"},
                                       {EventKind::Beep, 0, {}},
                                       {EventKind::Stop, 0, {}}};
  EXPECT_EQ(sounds->events(), expected);
}

TEST_F(Sounds, TheListStyleAndInputBoxesPlayTheirSoundArgument) {
  // Two steps for two boxes: the first press answers the list box, the second the password box.
  user->thenPress("1").thenPress("1");
  zel::MsgBoxEX("正文", "", nullptr, nullptr, zp::FormPosition::MainFormCenter, "甲", "MB_ICONERROR", false, false,
                zp::clBtnFace, 1);
  zel::PasswordBox("", "", "", "");
  // 0x10 comes from the sound name passed to the list box; the password box is given none and
  // beeps with 0x30 itself.
  const std::vector<Event> expected = {{EventKind::Beep, 0x10, {}}, {EventKind::Beep, 0x30, {}}};
  EXPECT_EQ(sounds->events(), expected);
}

using InputBoxes = DialogTest;

// Leaves the three arguments that shape the result and fixes the others, with 0 as the field
// width.
std::string editBox(std::string_view labels, std::string_view defaults, std::string_view checks) {
  return zel::EditBox(labels, "", defaults, "", checks, "", nullptr, zp::clBtnFace, zp::clWindow,
                      zp::FormPosition::ScreenCenter, false, nullptr, nullptr, 0);
}

// Fields are joined by a line feed, then come a carriage return and one digit for each check box,
// 1 for ticked. With field text "x" and one ticked box this gives "x\r1"; without text the digits
// stand alone. A trailing separator in the labels adds no field, and a default without a separator
// goes into both fields.
TEST_F(InputBoxes, ResultsJoinFieldsAndCheckBoxDigits) {
  struct Row {
    const char* labels;
    const char* defaults;
    const char* checks;
    std::vector<std::string> fields;  // "" leaves a field as it is
    std::vector<std::string> shown;   // what the fields held at first
    std::string result;
  };
  const Row rows[] = {
      {"名称|", "默认", "", {}, {"默认"}, "默认"},
      {"甲|乙", "一|二", "", {}, {"一", "二"}, "一\n二"},
      {"甲|乙", "全部", "", {}, {"全部", "全部"}, "全部\n全部"},
      {"甲|乙", "一|", "", {"", "三"}, {"一", ""}, "一\n三"},
      {"", "", "\x01选项一|选项二", {}, {}, "10"},
      {"甲", "", "\x01选项", {"x"}, {""}, "x\r1"},
      {"甲", "", "选项", {}, {""}, "0"},  // an empty text gets no CR
  };
  for (const Row& r : rows) {
    std::vector<std::string> shown;
    user->then([&](zp::FormDriver& d) {
      // The texts are noted before the step fills anything in, so they are the defaults as the box
      // split them.
      for (zp::Edit* e : d.edits()) shown.push_back(e->text());
      for (size_t i = 0; i < r.fields.size(); ++i) {
        // Fields are counted from 0 here, while press counts buttons from 1.
        if (!r.fields[i].empty()) d.fill(static_cast<int>(i), r.fields[i]);
      }
      d.press(1);
    });
    EXPECT_EQ(editBox(r.labels, r.defaults, r.checks), r.result) << r.labels << " / " << r.defaults;
    EXPECT_EQ(shown, r.shown) << r.labels << " / " << r.defaults;
  }
}

TEST_F(InputBoxes, CancelFailureAndNothingToAsk) {
  user->thenPress("2");
  EXPECT_EQ(editBox("甲", "x", ""), zel::kEditBoxCancelled);
  // The single queued step was used up by the call before, so this box finds nobody and fails,
  // which has its own answer apart from Cancel.
  EXPECT_EQ(editBox("甲", "x", ""), zel::kEditBoxFailed);  // nobody answers
  const size_t seen = user->seen().size();
  // Without labels and check boxes there is nothing to show; the default "x" is dropped and the
  // answer is empty.
  EXPECT_EQ(editBox("", "x", ""), "");
  EXPECT_EQ(user->seen().size(), seen);
}

TEST_F(InputBoxes, AFieldHoldsAtMost255Bytes) {
  user->then([](zp::FormDriver& d) { d.press(1); });
  // The limit also applies to a default text: 300 bytes go in and 255 come back.
  EXPECT_EQ(editBox("甲", std::string(300, 'a'), ""), std::string(255, 'a'));
}

TEST_F(InputBoxes, JQBoxAndPasswordBoxArePresets) {
  Look question;
  // Starts with a value that neither box uses, so the check proves that the mask was read.
  char mask = 'x';
  user->then([&](zp::FormDriver& d) {
    question = lookAt(d.form());
    mask = d.edits().front()->passwordChar();
    d.fill(0, "abc");
    d.press(1);
  });
  // The empty label is replaced by a standard one, and the typed text takes the place of the
  // default.
  EXPECT_EQ(zel::JQBox("", "问", "默认", ""), "abc");
  EXPECT_EQ(question.one("TLabel").text, "请输入:");
  EXPECT_EQ(question.one("TEdit").bounds.width(), 170);
  EXPECT_EQ(mask, '\0');

  Look password;
  user->then([&](zp::FormDriver& d) {
    password = lookAt(d.form());
    mask = d.edits().front()->passwordChar();
    d.fill(0, "secret");
    d.press(1);
  });
  EXPECT_EQ(zel::PasswordBox("", "", "口令", ""), "secret");
  EXPECT_EQ(password.one("TLabel").text, "Anngi Passord :");
  EXPECT_EQ(password.all("TEdit").size(), 1u);
  EXPECT_EQ(password.all("TImage").size(), 1u);  // the warning icon
  EXPECT_EQ(mask, '*');

  user->then([&](zp::FormDriver& d) {
    password = lookAt(d.form());
    d.press(1);
  });
  // A second label adds a second field, and the defaults are split between the two as in EditBox.
  EXPECT_EQ(zel::PasswordBox("旧口令", "新口令", "", "a|b"), "a\nb");
  EXPECT_EQ(password.all("TEdit").size(), 2u);
}

// Takes an input box answer apart again: line feeds separate the fields, and after the carriage
// return each digit becomes an item of its own, so "a\r10" gives three. A trailing line feed adds
// no empty item.
TEST(StringToStringList, SplitsFieldsAndCheckBoxDigits) {
  struct Row {
    std::string text;
    std::vector<std::string> items;
  };
  const Row rows[] = {
      {"x\r1", {"x", "1"}},
      {"a\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r10", {"a", "1", "0"}},
      {"", {}},
  };
  for (const Row& r : rows) {
    // The list starts with an item to show that results are appended and earlier content is kept.
    zp::StringList list{"kept"};
    EXPECT_TRUE(zel::StringToStringList(r.text, &list));
    std::vector<std::string> items(list.begin() + 1, list.end());
    EXPECT_EQ(items, r.items) << r.text;
    EXPECT_EQ(list[0], "kept");
  }
  zp::StringList list;
  // The failure answer is recognised and refused, and nothing is added to the list.
  EXPECT_FALSE(zel::StringToStringList(zel::kEditBoxFailed, &list));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(zel::StringToStringList("a", nullptr));
}

}  // namespace
