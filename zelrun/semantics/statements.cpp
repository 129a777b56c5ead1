// Assignments, expression statements, array declarations and elements, and
// the control-flow statements. Control flow moves the lexer's cursor to the
// positions the pre-pass recorded: skipping a branch sets the cursor past it,
// repeating a loop sets it back to the WHILE keyword.
#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/function_support.h"
#include "zelrun/semantics/leaves.h"
#include "zelrun/semantics/variables.h"

namespace zel {

namespace {

void jump(TYacc& y, int32_t position, int32_t line) {
  y.run().Cursor = position;
  y.run().Line = line;
}

// --- assignments and expression statements -----------------------------------

template <int32_t kind>
void assign(TYacc& y, const YYSType* v, YYSType&) {
  const YYSType& e = v[3];
  y.SetVariableVal(v[1].integer, kind, e.real, e.str, e.boolean, e.dateTime, e.isNull);
}
// statement -> assign_target '=' NULL '\n' (and '=' NEW_VAR): the variable
// becomes null and keeps its kind.
void assignNull(TYacc& y, const YYSType* v, YYSType&) {
  static const std::string kEmpty;
  y.SetVariableVal(v[1].integer, kKindNull, 0, kEmpty, false, 0, true);
}
// statement -> '$' assign_target '=' X '\n' : a voucher form with no effect.
void noEffect(TYacc&, const YYSType*, YYSType&) {}

// X_array_elem -> X_ARRAY '[' num_expr ']': checks the position and reads
// the element, which is never null.
void arrayElement(TYacc& y, const YYSType* v, YYSType& out) {
  y.GetArrayVal(v[1].integer, y.run().Scratch, v[1].real, v[3].isNull ? 0 : v[3].real);
  if (y.run().Scratch.integer == -1) return stopRun(y, kErrArraySize);
  const int32_t position = static_cast<int32_t>(v[3].real);
  out.integer = v[1].integer + position - 1;
  out.real = y.run().Scratch.real;
  out.str = y.run().Scratch.str;
  out.boolean = y.run().Scratch.boolean;
  out.dateTime = y.run().Scratch.dateTime;
  out.isNull = false;
}

// The run result takes what an element assignment stored.
template <int32_t kind>
void assignElement(TYacc& y, const YYSType* v, YYSType&) {
  VarRec& e = y.run().Vars[v[1].integer];
  const YYSType& value = v[3];
  e.isNull = value.isNull;
  y.run().Result.integer = kind;
  y.run().Result.isNull = value.isNull;
  if (value.isNull) return;
  switch (kind) {
    case kKindNumber: e.real = y.run().Result.real = value.real; break;
    case kKindString: e.str = y.run().Result.str = value.str; break;
    case kKindBoolean: e.boolean = y.run().Result.boolean = value.boolean; break;
    case kKindDate: e.dateTime = y.run().Result.dateTime = value.dateTime; break;
  }
}
void assignElementNull(TYacc& y, const YYSType* v, YYSType&) {
  y.run().Vars[v[1].integer].isNull = true;
  y.run().Result.isNull = true;
}

template <int32_t kind>
void expressionStatement(TYacc& y, const YYSType* v, YYSType&) {
  const YYSType& e = v[1];
  y.run().Result.integer = kind;
  y.run().Result.isNull = e.isNull;
  if (e.isNull) return;
  switch (kind) {
    case kKindNumber: y.run().Result.real = e.real; break;
    case kKindString: y.run().Result.str = e.str; break;
    case kKindBoolean: y.run().Result.boolean = e.boolean; break;
    case kKindDate: y.run().Result.dateTime = e.dateTime; break;
  }
}
// statement -> NULL '\n': the result is null and keeps its kind.
void nullStatement(TYacc& y, const YYSType*, YYSType&) { y.run().Result.isNull = true; }

// --- arrays ----------------------------------------------------------------------

template <int32_t kind>
void arrayKind(TYacc&, const YYSType*, YYSType& out) { out.integer = kind; }

// statement -> array_decl_kind NEW_VAR '[' num_expr ']' '\n'
void declareArray(TYacc& y, const YYSType* v, YYSType&) {
  y.run().Result.isNull = true;
  switch (y.ArrayDef(v[1].integer, v[2].str, v[4].isNull, v[4].real)) {
    case kArrayOk: return;
    case kArrayDuplicate: return stopRun(y, kErrArrayDefinedTwice);
    case kArrayTableFull: return stopRun(y, kErrArrayVarTableFull);
    default: return stopRun(y, kErrArraySize);  // a bad size, or a 33rd array
  }
}

// --- IF, ELSE, ENDIF -------------------------------------------------------------

// statement -> IF bool_expr [THEN]
void ifStatement(TYacc& y, const YYSType* v, YYSType&) {
  ControlTables& c = y.run().Control;
  if (c.ifDepth > kNestingMax) return stopRun(y, kErrIfNesting);
  const IfRec& e = ControlTables::entry(c.ifs, y.GetIf(y.run().IfStart));
  const bool condition = !v[2].isNull && v[2].boolean;
  ControlTables::slot(c.ifStack, c.ifDepth) = IfFrame{condition, e};
  if (!condition) {
    if (e.ElsePos != 0) jump(y, e.ElsePos, e.ElseLine);
    else jump(y, e.EndIfPos, e.EndIfLine);
  }
  ++c.ifDepth;
}

// statement -> ELSE: after the IF branch, skip to ENDIF; after a jump from
// the IF, run the ELSE branch.
void elseStatement(TYacc& y, const YYSType*, YYSType&) {
  ControlTables& c = y.run().Control;
  if (c.ifDepth <= 1) return stopRun(y, kErrElseWithoutIf);
  IfFrame& frame = c.ifStack[static_cast<size_t>(c.ifDepth - 1)];
  if (frame.condition) jump(y, frame.entry.EndIfPos, frame.entry.EndIfLine);
  else frame.condition = true;
}

// statement -> ENDIF '\n'
void endIfStatement(TYacc& y, const YYSType*, YYSType&) {
  if (y.run().Control.ifDepth > 1) --y.run().Control.ifDepth;
}

// --- WHILE, ENDWHILE, CONTINUE, BREAK ----------------------------------------------

// statement -> WHILE bool_expr
void whileStatement(TYacc& y, const YYSType* v, YYSType&) {
  ControlTables& c = y.run().Control;
  if (c.whileDepth > kNestingMax) return stopRun(y, kErrWhileNesting);
  const WhileRec& e = ControlTables::entry(c.whiles, y.GetWhile(y.run().WhileStart));
  const bool condition = !v[2].isNull && v[2].boolean;
  ControlTables::slot(c.whileStack, c.whileDepth) = WhileFrame{condition, c.ifDepth, e};
  if (!condition) jump(y, e.EndWhilePos, e.EndWhileLine);
  ++c.whileDepth;
}

// statement -> ENDWHILE '\n': loop back while the frame's condition holds.
void endWhileStatement(TYacc& y, const YYSType*, YYSType&) {
  ControlTables& c = y.run().Control;
  if (c.whileDepth <= 1) return stopRun(y, kErrEndWhileWithoutWhile);
  const WhileFrame& frame = c.whileStack[static_cast<size_t>(--c.whileDepth)];
  if (frame.condition) jump(y, frame.entry.WhilePos, frame.entry.WhileLine);
}

// CONTINUE and BREAK outside any loop are refused as syntax errors: the run
// must neither restart nor jump elsewhere.
WhileFrame* innermostLoop(TYacc& y) {
  ControlTables& c = y.run().Control;
  if (c.whileDepth <= 1) {
    stopRun(y, kErrSyntax);
    return nullptr;
  }
  return &c.whileStack[static_cast<size_t>(c.whileDepth - 1)];
}

// statement -> CONTINUE '\n'
void continueStatement(TYacc& y, const YYSType*, YYSType&) {
  WhileFrame* frame = innermostLoop(y);
  if (frame == nullptr) return;
  jump(y, frame->entry.WhilePos, frame->entry.WhileLine);
  y.run().Control.ifDepth = frame->ifDepth;
  --y.run().Control.whileDepth;
}

// statement -> BREAK '\n': ENDWHILE then ends the loop.
void breakStatement(TYacc& y, const YYSType*, YYSType&) {
  WhileFrame* frame = innermostLoop(y);
  if (frame == nullptr) return;
  jump(y, frame->entry.EndWhilePos, frame->entry.EndWhileLine);
  frame->condition = false;
  y.run().Control.ifDepth = frame->ifDepth;
}

// statement -> SETNVAR '(' str_expr ',' num_expr ')' '\n': sets the variable
// the trimmed text names; the run result is not touched.
void setNVar(TYacc& y, const YYSType* v, YYSType&) {
  if (v[3].isNull) return;
  const std::string_view name = trimmedText(v[3].str);
  if (name.empty()) return;
  y.ZelAddExtreVar(name, v[5].isNull ? zp::Variant::null() : zp::Variant::real(v[5].real), kKindNone);
}

// statement -> END '\n': the next token is the end of input.
void endStatement(TYacc& y, const YYSType*, YYSType&) { y.run().Cursor = y.run().TextLength; }

constexpr RuleAction kStatementActions[] = {
    {Rule::stmt__target_ASSIGN_num_NL, assign<kKindNumber>},
    {Rule::stmt__target_ASSIGN_str_NL, assign<kKindString>},
    {Rule::stmt__target_ASSIGN_bool_NL, assign<kKindBoolean>},
    {Rule::stmt__target_ASSIGN_date_NL, assign<kKindDate>},
    {Rule::stmt__target_ASSIGN_NULL_NL, assignNull},
    {Rule::stmt__target_ASSIGN_NEW_VAR_NL, assignNull},
    {Rule::stmt__num_elem_ASSIGN_num_NL, assignElement<kKindNumber>},
    {Rule::stmt__str_elem_ASSIGN_str_NL, assignElement<kKindString>},
    {Rule::stmt__bool_elem_ASSIGN_bool_NL, assignElement<kKindBoolean>},
    {Rule::stmt__date_elem_ASSIGN_date_NL, assignElement<kKindDate>},
    {Rule::stmt__num_elem_ASSIGN_NULL_NL, assignElementNull},
    {Rule::stmt__str_elem_ASSIGN_NULL_NL, assignElementNull},
    {Rule::stmt__bool_elem_ASSIGN_NULL_NL, assignElementNull},
    {Rule::stmt__date_elem_ASSIGN_NULL_NL, assignElementNull},
    {Rule::stmt__num_NL, expressionStatement<kKindNumber>},
    {Rule::stmt__str_NL, expressionStatement<kKindString>},
    {Rule::stmt__bool_NL, expressionStatement<kKindBoolean>},
    {Rule::stmt__date_NL, expressionStatement<kKindDate>},
    {Rule::stmt__NULL_NL, nullStatement},
    {Rule::stmt__decl_kind_NEW_VAR_LB_num_RB_NL, declareArray},
    {Rule::stmt__IF_bool, ifStatement},
    {Rule::stmt__IF_bool_THEN, ifStatement},
    {Rule::stmt__ELSE, elseStatement},
    {Rule::stmt__ENDIF_NL, endIfStatement},
    {Rule::stmt__WHILE_bool, whileStatement},
    {Rule::stmt__ENDWHILE_NL, endWhileStatement},
    {Rule::stmt__CONTINUE_NL, continueStatement},
    {Rule::stmt__BREAK_NL, breakStatement},
    {Rule::stmt__END_NL, endStatement},
    {Rule::stmt__MAKE_VOUCHER_NL, noEffect},
    {Rule::stmt__DEBIT_CREDIT_LP_str_COMMA_num_RP_NL, noEffect},
    {Rule::stmt__DOLLAR_target_ASSIGN_num_NL, noEffect},
    {Rule::stmt__DOLLAR_target_ASSIGN_str_NL, noEffect},
    {Rule::stmt__DOLLAR_target_ASSIGN_bool_NL, noEffect},
    {Rule::stmt__DOLLAR_target_ASSIGN_date_NL, noEffect},
    {Rule::stmt__SETNVAR_LP_str_COMMA_num_RP_NL, setNVar},
    {Rule::stmt__NEW_VAR_NL, noEffect},
    {Rule::target__NEW_VAR, leaves::target},
    {Rule::target__NUM_VAR, leaves::target},
    {Rule::target__STR_VAR, leaves::target},
    {Rule::target__BOOL_VAR, leaves::target},
    {Rule::target__DATE_VAR, leaves::target},
    {Rule::num_elem__NUM_ARRAY_LB_num_RB, arrayElement},
    {Rule::str_elem__STR_ARRAY_LB_num_RB, arrayElement},
    {Rule::bool_elem__BOOL_ARRAY_LB_num_RB, arrayElement},
    {Rule::date_elem__DATE_ARRAY_LB_num_RB, arrayElement},
    {Rule::decl_kind__RARRAY, arrayKind<kKindNumber>},
    {Rule::decl_kind__SARRAY, arrayKind<kKindString>},
    {Rule::decl_kind__LARRAY, arrayKind<kKindBoolean>},
    {Rule::decl_kind__DARRAY, arrayKind<kKindDate>},
};

}  // namespace

std::span<const RuleAction> statementActions() { return kStatementActions; }

}  // namespace zel
