// The parser tables generated from zel.y (see make_tables.py): constant and
// shared by every interpreter and thread.
#pragma once

#include <cstdint>

namespace zel::tables {

#include "parse_tables.inc"

// The action of a state on a token: > 0 shift, < 0 reduce, 0 accept,
// kNoAction none. Tokens outside the grammar have no action.
inline int16_t action(int state, int token) {
  if (token < 0 || token > kMaxToken) return kNoAction;
  int slot = kTerminalSlot[token];
  return slot < 0 ? kNoAction : kAction[state][slot];
}

// The state after reducing to a nonterminal; -1 when there is none.
inline int gotoState(int state, int nonterminal) { return kGoto[state][nonterminal]; }

}  // namespace zel::tables
