// The actions of the rules whose right side is one token: a literal, a
// variable, an assignment's target. They are inline so that the LR driver,
// which replays a line's steps knowing each step's action, can do their
// work where it stands rather than call them (driver.cpp).
#pragma once

#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/value.h"
#include "zelrun/semantics/variables.h"

namespace zel::leaves {

// X -> literal token, or array element: the value, never null.
template <auto member>
void literal(TYacc&, const YYSType* v, YYSType& out) {
  out.*member = v[1].*member;
  out.isNull = false;
}

// X -> X_VAR: the variable as it is in the table when the rule is reduced.
template <auto varMember, auto member>
void variable(TYacc& y, const YYSType* v, YYSType& out) {
  const VarRec& e = y.run().Vars[v[1].integer];
  out.*member = e.*varMember;
  out.isNull = e.isNull;
}

// The number forms, which the driver runs in place.
constexpr ActionFn kNumberLiteral = literal<&YYSType::real>;
constexpr ActionFn kNumberVariable = variable<&VarRec::real, &YYSType::real>;

// assign_target -> NEW_VAR | NUM_VAR | ... : the variable-table index.
inline void target(TYacc&, const YYSType* v, YYSType& out) { out.integer = v[1].integer; }

}  // namespace zel::leaves
