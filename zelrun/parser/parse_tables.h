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

// The nonterminal each state is entered on, or -1 for a state entered on a
// token (and the first state). Every state of an LR automaton has one symbol
// it is entered on, so on any stack the state below a state S entered on X
// goes to S on X.
struct EnteredOn {
  int8_t nonterminal[kStateCount];
};
constexpr EnteredOn enteredOnTable() {
  EnteredOn t{};
  for (int s = 0; s < kStateCount; ++s) t.nonterminal[s] = -1;
  for (int s = 0; s < kStateCount; ++s) {
    for (int x = 0; x < kNonterminalCount; ++x) {
      if (kGoto[s][x] >= 0) t.nonterminal[kGoto[s][x]] = static_cast<int8_t>(x);
    }
  }
  return t;
}
inline constexpr EnteredOn kEnteredOn = enteredOnTable();
constexpr bool everyGotoEntersOnItsOwnSymbol() {
  for (int s = 0; s < kStateCount; ++s) {
    for (int x = 0; x < kNonterminalCount; ++x) {
      if (kGoto[s][x] >= 0 && kEnteredOn.nonterminal[kGoto[s][x]] != x) return false;
    }
  }
  return true;
}
static_assert(everyGotoEntersOnItsOwnSymbol());

}  // namespace zel::tables
