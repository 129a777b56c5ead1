// Assignments, expression statements, array declarations and elements, and
// the control-flow statements. Control flow moves the lexer's cursor to the
// positions the pre-pass recorded: skipping a branch sets the cursor past it,
// repeating a loop sets it back to the WHILE keyword.
#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/function_support.h"
#include "zelrun/semantics/variables.h"

namespace zel {

namespace {

void jump(TYacc& y, int32_t position, int32_t line) {
  y.Cursor = position;
  y.Line = line;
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

// assign_target -> NEW_VAR | NUM_VAR | ... : the variable-table index.
void target(TYacc&, const YYSType* v, YYSType& out) { out.integer = v[1].integer; }

// X_array_elem -> X_ARRAY '[' num_expr ']': checks the position and reads
// the element, which is never null.
void arrayElement(TYacc& y, const YYSType* v, YYSType& out) {
  y.GetArrayVal(v[1].integer, y.Scratch, v[1].real, v[3].isNull ? 0 : v[3].real);
  if (y.Scratch.integer == -1) return stopRun(y, kErrArraySize);
  const int32_t position = static_cast<int32_t>(v[3].real);
  out.integer = v[1].integer + position - 1;
  out.real = y.Scratch.real;
  out.str = y.Scratch.str;
  out.boolean = y.Scratch.boolean;
  out.dateTime = y.Scratch.dateTime;
  out.isNull = false;
}

// The run result takes what an element assignment stored.
template <int32_t kind>
void assignElement(TYacc& y, const YYSType* v, YYSType&) {
  VarRec& e = y.Vars[v[1].integer];
  const YYSType& value = v[3];
  e.isNull = value.isNull;
  y.Result.integer = kind;
  y.Result.isNull = value.isNull;
  if (value.isNull) return;
  switch (kind) {
    case kKindNumber: e.real = y.Result.real = value.real; break;
    case kKindString: e.str = y.Result.str = value.str; break;
    case kKindBoolean: e.boolean = y.Result.boolean = value.boolean; break;
    case kKindDate: e.dateTime = y.Result.dateTime = value.dateTime; break;
  }
}
void assignElementNull(TYacc& y, const YYSType* v, YYSType&) {
  y.Vars[v[1].integer].isNull = true;
  y.Result.isNull = true;
}

template <int32_t kind>
void expressionStatement(TYacc& y, const YYSType* v, YYSType&) {
  const YYSType& e = v[1];
  y.Result.integer = kind;
  y.Result.isNull = e.isNull;
  if (e.isNull) return;
  switch (kind) {
    case kKindNumber: y.Result.real = e.real; break;
    case kKindString: y.Result.str = e.str; break;
    case kKindBoolean: y.Result.boolean = e.boolean; break;
    case kKindDate: y.Result.dateTime = e.dateTime; break;
  }
}
// statement -> NULL '\n': the result is null and keeps its kind.
void nullStatement(TYacc& y, const YYSType*, YYSType&) { y.Result.isNull = true; }

// --- arrays ----------------------------------------------------------------------

template <int32_t kind>
void arrayKind(TYacc&, const YYSType*, YYSType& out) { out.integer = kind; }

// statement -> array_decl_kind NEW_VAR '[' num_expr ']' '\n'
void declareArray(TYacc& y, const YYSType* v, YYSType&) {
  y.Result.isNull = true;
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
  ControlTables& c = y.Control;
  if (c.ifDepth > kNestingMax) return stopRun(y, kErrIfNesting);
  const IfRec& e = c.ifs[static_cast<size_t>(y.GetIf(y.IfStart))];
  const bool condition = !v[2].isNull && v[2].boolean;
  c.ifStack[static_cast<size_t>(c.ifDepth)] = IfFrame{condition, e};
  if (!condition) {
    if (e.ElsePos != 0) jump(y, e.ElsePos, e.ElseLine);
    else jump(y, e.EndIfPos, e.EndIfLine);
  }
  ++c.ifDepth;
}

// statement -> ELSE: after the IF branch, skip to ENDIF; after a jump from
// the IF, run the ELSE branch.
void elseStatement(TYacc& y, const YYSType*, YYSType&) {
  ControlTables& c = y.Control;
  if (c.ifDepth <= 1) return stopRun(y, kErrElseWithoutIf);
  IfFrame& frame = c.ifStack[static_cast<size_t>(c.ifDepth - 1)];
  if (frame.condition) jump(y, frame.entry.EndIfPos, frame.entry.EndIfLine);
  else frame.condition = true;
}

// statement -> ENDIF '\n'
void endIfStatement(TYacc& y, const YYSType*, YYSType&) {
  if (y.Control.ifDepth > 1) --y.Control.ifDepth;
}

// --- WHILE, ENDWHILE, CONTINUE, BREAK ----------------------------------------------

// statement -> WHILE bool_expr
void whileStatement(TYacc& y, const YYSType* v, YYSType&) {
  ControlTables& c = y.Control;
  if (c.whileDepth > kNestingMax) return stopRun(y, kErrWhileNesting);
  const WhileRec& e = c.whiles[static_cast<size_t>(y.GetWhile(y.WhileStart))];
  const bool condition = !v[2].isNull && v[2].boolean;
  c.whileStack[static_cast<size_t>(c.whileDepth)] = WhileFrame{condition, c.ifDepth, e};
  if (!condition) jump(y, e.EndWhilePos, e.EndWhileLine);
  ++c.whileDepth;
}

// statement -> ENDWHILE '\n': loop back while the frame's condition holds.
void endWhileStatement(TYacc& y, const YYSType*, YYSType&) {
  ControlTables& c = y.Control;
  if (c.whileDepth <= 1) return stopRun(y, kErrEndWhileWithoutWhile);
  const WhileFrame& frame = c.whileStack[static_cast<size_t>(--c.whileDepth)];
  if (frame.condition) jump(y, frame.entry.WhilePos, frame.entry.WhileLine);
}

// CONTINUE and BREAK outside any loop are refused as syntax errors: the run
// must neither restart nor jump elsewhere.
WhileFrame* innermostLoop(TYacc& y) {
  ControlTables& c = y.Control;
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
  y.Control.ifDepth = frame->ifDepth;
  --y.Control.whileDepth;
}

// statement -> BREAK '\n': ENDWHILE then ends the loop.
void breakStatement(TYacc& y, const YYSType*, YYSType&) {
  WhileFrame* frame = innermostLoop(y);
  if (frame == nullptr) return;
  jump(y, frame->entry.EndWhilePos, frame->entry.EndWhileLine);
  frame->condition = false;
  y.Control.ifDepth = frame->ifDepth;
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
void endStatement(TYacc& y, const YYSType*, YYSType&) { y.Cursor = y.TextLength; }

const RuleAction kStatementActions[] = {
    {4, assign<kKindNumber>},   {5, assign<kKindString>},   {6, assign<kKindBoolean>},
    {7, assign<kKindDate>},     {8, assignNull},            {9, assignNull},
    {10, assignElement<kKindNumber>},  {11, assignElement<kKindString>},
    {12, assignElement<kKindBoolean>}, {13, assignElement<kKindDate>},
    {14, assignElementNull},    {15, assignElementNull},    {16, assignElementNull},
    {17, assignElementNull},
    {34, expressionStatement<kKindNumber>},  {35, expressionStatement<kKindString>},
    {36, expressionStatement<kKindBoolean>}, {37, expressionStatement<kKindDate>},
    {38, nullStatement},        {39, declareArray},
    {40, ifStatement},          {41, ifStatement},          {42, elseStatement},
    {43, endIfStatement},       {44, whileStatement},       {45, endWhileStatement},
    {46, continueStatement},    {47, breakStatement},       {62, endStatement},
    {79, noEffect},             {80, noEffect},             {81, noEffect},
    {82, noEffect},             {83, noEffect},             {84, noEffect},
    {85, setNVar},              {86, noEffect},
    {268, target},              {269, target},              {270, target},
    {271, target},              {272, target},
    {273, arrayElement},        {274, arrayElement},        {275, arrayElement},
    {276, arrayElement},
    {277, arrayKind<kKindNumber>},  {278, arrayKind<kKindString>},
    {279, arrayKind<kKindBoolean>}, {280, arrayKind<kKindDate>},
};

}  // namespace

std::span<const RuleAction> statementActions() { return kStatementActions; }

}  // namespace zel
