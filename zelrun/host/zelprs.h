// The entry points of the interpreter: each creates an interpreter, runs the
// script once and destroys it. The script is in/out: on return it holds the
// result text or the error message; the result is what TYacc::parse returned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/export.h"
#include "platform/sys/variant.h"

namespace zel {

ZEL_EXPORT int32_t ZelParse(std::string& script, int32_t& kind);
ZEL_EXPORT int32_t ZelParse1(std::string& script, int32_t& kind, zp::Variant& value);
// Voucher mode (mode 3); the voucher context is stored in the interpreter and
// lives only as long as it. The text is kept to its first 255 bytes.
ZEL_EXPORT int32_t ZelParseVoucher(std::string& script, int32_t& kind, zp::Variant& value, int32_t a1, int32_t a2,
                        int32_t a3, std::string_view text, double date, bool flag);
// Runs the script on a worker thread (TZelThread, zel_thread.h) and returns at
// once; the worker reports only through message boxes. Call it on the GUI thread.
ZEL_EXPORT void ZelThreadParse(std::string script);

}  // namespace zel
