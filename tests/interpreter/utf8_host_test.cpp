// The UTF-8 door: scripts, result texts, messages and string values cross it
// converted, numbers and other values unchanged.
#include <gtest/gtest.h>

#include "platform/sys/gbk.h"
#include "zelrun/host/utf8_host.h"

namespace {

using zp::gbkToUtf8;

TEST(Utf8Host, ConvertsScriptResultAndStringValue) {
  zel::TYacc yacc(zel::kModeBase);
  yacc.ZelAddExtreVar("RATE", zp::Variant::real(7.5), -1);

  auto words = zel::parseUtf8(yacc, gbkToUtf8("中文人民币金额(RATE * 1000)"));
  EXPECT_EQ(words.ret, 0);
  EXPECT_EQ(words.kind, 1);
  EXPECT_EQ(words.text, gbkToUtf8("柒仟伍佰元整"));
  EXPECT_EQ(words.value.asString(), gbkToUtf8("柒仟伍佰元整"));

  auto number = zel::parseUtf8(yacc, "RATE * 2");
  EXPECT_EQ(number.ret, 0);
  EXPECT_EQ(number.text, "15");
  EXPECT_DOUBLE_EQ(number.value.asReal(), 15.0);
}

TEST(Utf8Host, ErrorMessageComesBackInUtf8) {
  auto failed = zel::parseUtf8("\n\nx = 1/0");
  EXPECT_EQ(failed.ret, -1);
  EXPECT_EQ(failed.text, gbkToUtf8("第3行，除数为零！"));
}

}  // namespace
