/*
 * Wraps TYacc::parse with conversions between UTF-8 and GBK.
 */
#include "zelrun/host/utf8_host.h"

#include "platform/sys/gbk.h"

namespace zel {

namespace {

zp::Variant valueToUtf8(zp::Variant value) {
  // Only the two text types carry encoded bytes; each keeps its own type, and other values pass
  // through unchanged.
  switch (value.type()) {
    case zp::VarType::String:
      return zp::Variant::string(zp::gbkToUtf8(value.asString()));
    case zp::VarType::OleStr:
      return zp::Variant::oleStr(zp::gbkToUtf8(value.asString()));
    default:
      return value;
  }
}

}  // namespace

Utf8RunResult parseUtf8(TYacc& yacc, std::string_view utf8Script) {
  Utf8RunResult result;
  std::string script = zp::utf8ToGbk(utf8Script);
  zp::Variant value;
  result.ret = yacc.parse(script, result.kind, value);
  // parse has replaced the script by the result text or, on an error, by the message, so one
  // conversion serves both.
  result.text = zp::gbkToUtf8(script);
  result.value = valueToUtf8(std::move(value));
  return result;
}

Utf8RunResult parseUtf8(std::string_view utf8Script, int32_t mode) {
  TYacc yacc(mode);
  return parseUtf8(yacc, utf8Script);
}

}  // namespace zel
