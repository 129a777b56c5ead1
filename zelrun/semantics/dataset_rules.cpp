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

const RuleAction kDatasetActions[] = {
    {63, gotoRecord<0>},   {64, gotoRecord<1>},   {65, gotoRecord<2>},   {66, gotoRecord<3>},
    {67, setFilter<0>},    {68, setFilter<1>},    {69, setFilter<2>},    {70, goToBookmark<0>},
    {71, goToBookmark<1>}, {72, writeData<0>},    {73, writeData<1>},    {74, writeData<2>},
    {75, writeData<3>},    {76, writeData<4>},    {77, writeData<5>},    {78, writeData<6>},
    {124, selectInto},     {125, sqlExecute},     {126, openFunction},   {127, closeDataSet},
    {128, countOf<0>},     {129, countOf<1>},     {130, getBookmark},    {131, moveBy},
    {238, beginOrEnd<0>},  {239, beginOrEnd<1>},  {240, locate2},        {241, locate<false>},
    {242, locate<true>},   {243, findRecord<0>},  {244, findRecord<1>},  {245, findRecord<2>},
    {246, findRecord<3>},
};

}  // namespace

std::span<const RuleAction> datasetActions() { return kDatasetActions; }

}  // namespace zel
