// Feeds arbitrary scripts to the interpreter under a step limit. The first
// byte picks the mode; the rest is the script. Each script also runs on an
// interpreter whose lexer remembers nothing between readings: both must give
// the same answers, or the lexer's cache changed a token.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sys/clock.h"
#include "zelrun/host/yacc.h"

namespace {

struct Run {
  int32_t ret = 0;
  int32_t kind = 0;
  std::string text;
};

Run runTwice(zel::TYacc& yacc, const std::string& source) {
  Run r;
  zp::Variant value;
  r.text = source;
  yacc.parse(r.text, r.kind, value);
  // A second run on the same interpreter sees the first run's tables.
  r.text = source;
  r.ret = yacc.parse(r.text, r.kind, value);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  constexpr uint64_t kStepLimit = 200000;  // loops in random scripts must end
  const std::string script(reinterpret_cast<const char*>(data + 1), size - 1);
  zp::fixClock(45322.5);  // TODAY and NOW answer alike for both interpreters
  zel::TYacc cached(data[0] % 4);
  zel::TYacc plain(data[0] % 4);
  for (zel::TYacc* y : {&cached, &plain}) {
    y->setStepLimit(kStepLimit);
    y->seedRandom(1);
  }
  plain.run().LexCache.allow(false);
  const Run a = runTwice(cached, script);
  const Run b = runTwice(plain, script);
  if (a.ret != b.ret || a.kind != b.kind || a.text != b.text) std::abort();
  return 0;
}
