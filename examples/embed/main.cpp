// A small host: runs a report formula with an external variable, words an
// amount, and splits a definition text, all in UTF-8 on this side.
#include <cstdio>
#include <string>

#include "platform/sys/gbk.h"
#include "rptframe/definitions/split_utils.h"
#include "zelrun/host/utf8_host.h"
#include "zelrun/host/yacc.h"

int main() {
  zel::TYacc yacc(zel::kModeBase);
  yacc.ZelAddExtreVar("RATE", zp::Variant::real(7.5), -1);

  zel::Utf8RunResult run = zel::parseUtf8(yacc, "中文人民币金额(RATE * 1000)");
  std::printf("%s\n", run.text.c_str());
  if (run.ret != 0) return 1;

  zel::Utf8RunResult bad = zel::parseUtf8(yacc, "X = 1 +");
  std::printf("%s\n", bad.text.c_str());

  // The framework's functions take GBK, like the interpreter's own API.
  rpt::StrArray pieces = rpt::splitString(zp::utf8ToGbk("甲,乙,丙"), ",", 0);
  std::printf("%zu pieces, first %s\n", pieces.size(), zp::gbkToUtf8(pieces.at(0)).c_str());
  return bad.ret == -1 ? 0 : 1;
}
