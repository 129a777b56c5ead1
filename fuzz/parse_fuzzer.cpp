// Feeds arbitrary scripts to the interpreter under a step limit. The first
// byte picks the mode; the rest is the script.
#include <cstddef>
#include <cstdint>
#include <string>

#include "zelrun/host/yacc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  constexpr uint64_t kStepLimit = 200000;  // loops in random scripts must end
  zel::TYacc yacc(data[0] % 4);
  yacc.setStepLimit(kStepLimit);
  std::string script(reinterpret_cast<const char*>(data + 1), size - 1);
  int32_t kind = 0;
  zp::Variant value;
  yacc.parse(script, kind, value);
  // A second run on the same interpreter sees the first run's tables.
  yacc.parse(script, kind, value);
  return 0;
}
