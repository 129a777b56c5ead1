// Runs scripts through TYacc::parse for the table-driven interpreter tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sys/format_settings.h"
#include "zelrun/host/yacc.h"

namespace zeltest {

// Gives the interpreter tests one way to run a script: run builds a TYacc and calls runOn, which
// packs what parse hands back into an Outcome, and expectCases compares that with a table row.
// Tests that need state to last between runs call runOn on their own TYacc.
struct Outcome {
  int32_t ret = 0;
  int32_t kind = 0;
  std::string text;
  zp::Variant value;
};

// Takes the script by value because parse overwrites it with the result text or the error message.
inline Outcome runOn(zel::TYacc& y, std::string script) {
  Outcome o;
  o.ret = y.parse(script, o.kind, o.value);
  o.text = script;
  return o;
}

inline Outcome run(const std::string& script, int32_t mode = 0,
                   const std::function<void(zel::TYacc&)>& setup = {}) {
  // These settings outlive a single interpreter, so they are reset to keep one case from changing
  // the next.
  zp::resetFormatSettings();
  zel::TYacc y(mode);
  if (setup) setup(y);
  return runOn(y, script);
}

// One row of a table: a script and what parse must answer.
struct Case {
  const char* script;
  int32_t ret;
  int32_t kind;
  const char* text;
};

inline void expectCases(const std::vector<Case>& cases, int32_t mode = 0,
                        const std::function<void(zel::TYacc&)>& setup = {}) {
  for (const Case& c : cases) {
    Outcome o = run(c.script, mode, setup);
    EXPECT_EQ(o.ret, c.ret) << "script: " << c.script << "\ntext: " << o.text;
    EXPECT_EQ(o.kind, c.kind) << "script: " << c.script << "\ntext: " << o.text;
    EXPECT_EQ(o.text, c.text) << "script: " << c.script;
  }
}

}  // namespace zeltest
