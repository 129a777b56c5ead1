/*
 * Wraps single runs of a stack-allocated interpreter, so no variables or datasets carry over from
 * one call to the next.
 */
#include "zelrun/host/zelprs.h"

#include "zelrun/host/yacc.h"

namespace zel {

int32_t ZelParse(std::string& script, int32_t& kind) {
  TYacc yacc(kModeBase);
  zp::Variant discarded;
  return yacc.parse(script, kind, discarded);
}

int32_t ZelParse1(std::string& script, int32_t& kind, zp::Variant& value) {
  TYacc yacc(kModeBase);
  return yacc.parse(script, kind, value);
}

int32_t ZelParseVoucher(std::string& script, int32_t& kind, zp::Variant& value, int32_t a1, int32_t a2,
                        int32_t a3, std::string_view text, double date, bool flag) {
  TYacc yacc(kModeVoucher);
  // Filled in before parse(), since the script executes while it is being parsed.
  VoucherContext& v = yacc.Voucher;
  v.VoucherArg1 = a1;
  v.VoucherArg2 = a2;
  v.VoucherArg3 = a3;
  v.VoucherDate = date;
  // Longer text is cut by bytes, not rejected.
  v.VoucherText.assign(text.substr(0, kShortStringMax));
  v.VoucherFlag = flag;
  return yacc.parse(script, kind, value);
}

}  // namespace zel
