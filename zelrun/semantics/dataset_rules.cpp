// Numbered datasets 0 to 9 (n.NEXT, n.EOF, n.LOCATE(...) ...) and the SQL
// functions OPEN, SQLEXECUTE and SELECTINTO. They form a reserved interface:
// every form evaluates its arguments, checks the dataset number and answers
// with its result code, and none of them touches a dataset.
#include <cmath>

#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/function_support.h"

namespace zel {

namespace {

// A result code of a dataset operation and the error it stands for.
struct CodeError {
  int32_t code;
  int32_t error;
};

// Stops the run when the code maps to an error; true when it did.
bool mapCode(TYacc& y, int32_t code, std::initializer_list<CodeError> map) {
  for (const CodeError& m : map) {
    if (m.code == code) {
      stopRun(y, m.error);
      return true;
    }
  }
  return false;
}


// num_expr -> OPEN '(' str_expr ')'
void openFunction(TYacc& y, const YYSType* v, YYSType& out) {
  int32_t code = y.DataSetOpen(v[3].str);
  if (!mapCode(y, code, {{-1, 106}, {-2, 111}, {-3, 112}})) setNumber(out, code);
}
// num_expr -> SQLEXECUTE '(' str_expr ')'
void sqlExecute(TYacc& y, const YYSType* v, YYSType& out) {
  int32_t code = y.ExecuteSQL(v[3].str);
  if (!mapCode(y, code, {{-1, 106}, {-2, 109}, {-3, 110}})) setNumber(out, code);
}
// num_expr -> SELECTINTO '(' str_expr ',' str_expr ')'
void selectInto(TYacc& y, const YYSType* v, YYSType& out) {
  int32_t code = y.SelectInto(v[3].str, v[5].isNull ? std::string() : v[5].str);
  if (!mapCode(y, code, {{-1, 106}, {-2, 107}, {-3, 3}, {-4, 108}, {-5, 101}})) setNumber(out, code);
}
// num_expr -> num_expr '.' CLOSE
void closeDataSet(TYacc& y, const YYSType* v, YYSType& out) {
  int32_t code = y.DataSetClose(v[1].real, v[1].isNull);
  if (!mapCode(y, code, {{-1, 113}, {-2, 114}})) setNumber(out, code);
}
// num_expr -> num_expr '.' RECORDCOUNT | FIELDCOUNT
template <int32_t operation>
void countOf(TYacc& y, const YYSType* v, YYSType& out) {
  int32_t code = y.GetRecordFCount(v[1].real, operation, v[1].isNull);
  if (!mapCode(y, code, {{-1, 113}, {-2, 115}, {-3, 117}})) setNumber(out, code);
}
// num_expr -> num_expr '.' GETBOOKMARK
void getBookmark(TYacc& y, const YYSType* v, YYSType& out) {
  int32_t code = y.GetBookMark(v[1].real, v[1].isNull);
  if (!mapCode(y, code, {{-1, 113}, {-2, 115}, {-3, 128}, {-4, 129}})) setNumber(out, code);
}
// num_expr -> num_expr '.' MOVEBY '(' num_expr ')': the records moved.
void moveBy(TYacc& y, const YYSType* v, YYSType& out) {
  int32_t code = y.GotoRecord(v[1].real, 4, v[1].isNull, v[5].isNull ? 0 : v[5].real);
  if (!mapCode(y, code, {{-1, 113}, {-2, 115}, {-3, 118}})) setNumber(out, code < -3 ? code + 3 : code);
}
// statement -> num_expr '.' NEXT | PRIOR | LAST | FIRST '\n'
template <int32_t operation>
void gotoRecord(TYacc& y, const YYSType* v, YYSType&) {
  mapCode(y, y.GotoRecord(v[1].real, operation, v[1].isNull, 0), {{-1, 113}, {-2, 115}, {-3, 118}});
}
// statement -> num_expr '.' FILTER '=' str_expr '\n' | ONFILTER | OFFFILTER
template <int32_t operation>
void setFilter(TYacc& y, const YYSType* v, YYSType&) {
  const std::string text = operation == 0 && !v[5].isNull ? v[5].str : std::string();
  mapCode(y, y.SetFilter(v[1].real, operation, v[1].isNull, text), {{-1, 113}, {-2, 115}, {-3, 127}});
}
// statement -> num_expr '.' GOBOOKMARK | FREEBOOKMARK '(' num_expr ')' '\n'
template <int32_t operation>
void goToBookmark(TYacc& y, const YYSType* v, YYSType&) {
  mapCode(y, y.GoToBookMark(v[1].real, v[5].real, operation, v[1].isNull),
          {{-1, 113}, {-2, 115}, {-3, 130}, {-4, 131}});
}
// statement -> num_expr '.' EDIT | APPEND | INSERT | DELETE | POST | REFRESH | RREFRESH '\n'
template <int32_t operation>
void writeData(TYacc& y, const YYSType* v, YYSType&) {
  mapCode(y, y.WriteData(v[1].real, operation, v[1].isNull), {{-1, 113}, {-2, 115}, {-3, 132}});
}
// bool_expr -> num_expr '.' BOF | EOF
template <int32_t operation>
void beginOrEnd(TYacc& y, const YYSType* v, YYSType& out) {
  int32_t code = y.DataSetBEOF(v[1].real, operation, v[1].isNull);
  if (!mapCode(y, code, {{-1, 113}, {-2, 115}, {-3, 117}})) setBoolean(out, code == 1);
}
// bool_expr -> num_expr '.' FNEXT | FPRIOR | FLAST | FFIRST
template <int32_t operation>
void findRecord(TYacc& y, const YYSType* v, YYSType& out) {
  int32_t code = y.FindRecord(v[1].real, operation, v[1].isNull);
  if (!mapCode(y, code, {{-1, 113}, {-2, 115}, {-3, 126}})) setBoolean(out, code == 1);
}

const std::initializer_list<CodeError> kLocateErrors = {
    {-1, 115}, {-2, 115}, {-3, 116}, {-4, 120}, {-5, 121}, {-6, 122},
    {-7, 123}, {-8, 119}, {-9, 124}, {-10, 125}};

// bool_expr -> num_expr '.' LOCATE '(' str_expr ',' str_expr [',' bool_expr] ')'
template <bool withOption>
void locate(TYacc& y, const YYSType* v, YYSType& out) {
  const bool optionNull = withOption && v[9].isNull;
  if (v[5].isNull || v[7].isNull || optionNull) return setBoolean(out, false);
  const bool option = withOption ? v[9].boolean : true;
  int32_t code = y.LocateRecord(v[1].real, v[5].str, v[7].str, option, v[1].isNull);
  if (!mapCode(y, code, kLocateErrors)) setBoolean(out, code == 1);
}
// bool_expr -> num_expr '.' LOCATE2 '(' expr_list ')'
void locate2(TYacc& y, const YYSType* v, YYSType& out) {
  const YYSType& list = v[5];
  if (v[1].isNull || list.integer < 2) return setBoolean(out, false);
  int32_t code = y.LocateRecord2(v[1].real, list.integer, list.str, list.kinds, list.lengths);
  if (!mapCode(y, code, kLocateErrors)) setBoolean(out, code == 1);
}

constexpr RuleAction kDatasetActions[] = {
    {Rule::stmt__num_DOT_NEXT_NL, gotoRecord<0>},
    {Rule::stmt__num_DOT_PRIOR_NL, gotoRecord<1>},
    {Rule::stmt__num_DOT_LAST_NL, gotoRecord<2>},
    {Rule::stmt__num_DOT_FIRST_NL, gotoRecord<3>},
    {Rule::stmt__num_DOT_FILTER_ASSIGN_str_NL, setFilter<0>},
    {Rule::stmt__num_DOT_ONFILTER_NL, setFilter<1>},
    {Rule::stmt__num_DOT_OFFFILTER_NL, setFilter<2>},
    {Rule::stmt__num_DOT_GOBOOKMARK_LP_num_RP_NL, goToBookmark<0>},
    {Rule::stmt__num_DOT_FREEBOOKMARK_LP_num_RP_NL, goToBookmark<1>},
    {Rule::stmt__num_DOT_EDIT_NL, writeData<0>},
    {Rule::stmt__num_DOT_APPEND_NL, writeData<1>},
    {Rule::stmt__num_DOT_INSERT_NL, writeData<2>},
    {Rule::stmt__num_DOT_DELETE_NL, writeData<3>},
    {Rule::stmt__num_DOT_POST_NL, writeData<4>},
    {Rule::stmt__num_DOT_REFRESH_NL, writeData<5>},
    {Rule::stmt__num_DOT_RREFRESH_NL, writeData<6>},
    {Rule::num__SELECTINTO_LP_str_COMMA_str_RP, selectInto},
    {Rule::num__SQLEXECUTE_LP_str_RP, sqlExecute},
    {Rule::num__OPEN_LP_str_RP, openFunction},
    {Rule::num__num_DOT_CLOSE, closeDataSet},
    {Rule::num__num_DOT_RECORDCOUNT, countOf<0>},
    {Rule::num__num_DOT_FIELDCOUNT, countOf<1>},
    {Rule::num__num_DOT_GETBOOKMARK, getBookmark},
    {Rule::num__num_DOT_MOVEBY_LP_num_RP, moveBy},
    {Rule::bool__num_DOT_BOF, beginOrEnd<0>},
    {Rule::bool__num_DOT_EOF, beginOrEnd<1>},
    {Rule::bool__num_DOT_LOCATE2_LP_list_RP, locate2},
    {Rule::bool__num_DOT_LOCATE_LP_str_COMMA_str_RP, locate<false>},
    {Rule::bool__num_DOT_LOCATE_LP_str_COMMA_str_COMMA_bool_RP, locate<true>},
    {Rule::bool__num_DOT_FNEXT, findRecord<0>},
    {Rule::bool__num_DOT_FPRIOR, findRecord<1>},
    {Rule::bool__num_DOT_FLAST, findRecord<2>},
    {Rule::bool__num_DOT_FFIRST, findRecord<3>},
};

}  // namespace

std::span<const RuleAction> datasetActions() { return kDatasetActions; }

}  // namespace zel
