// The tables are header data; this unit makes sure they compile on their own
// and pins the automaton's size, which the rest of the interpreter relies on.
#include "zelrun/parser/parse_tables.h"

namespace zel::tables {

static_assert(kStateCount == 824, "the ZEL automaton has 824 states");
static_assert(kRuleCount == 303, "the ZEL grammar has 303 rules");
static_assert(kTerminalCount == 176, "the ZEL grammar has 176 terminals");

}  // namespace zel::tables
