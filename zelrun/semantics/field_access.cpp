// Registered database fields. The lexer reads a field the moment it meets its
// script name, so the token carries the field's current value; an assignment
// writes the field of the host's current record and leaves the record in edit
// state for the host to post.
#include "zelrun/semantics/field_access.h"

#include <cmath>

#include "platform/data/data_error.h"
#include "platform/data/dataset.h"
#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/parser/parse_tables.h"
#include "zelrun/semantics/actions.h"

namespace zel {

namespace {

using namespace tables;

// Which dataset a field-list record designates.
enum class Designation { PassedOver, Missing, Found };

// A negative index other than -1 and -2, or -1 and -2 outside mode 2, makes
// the record invisible; a dataset-list index past the end or a report dataset
// whose DsFlags bit is clear is missing (error 100). A found dataset may still
// be null when the host's variable holds none.
Designation recordDataset(const TYacc& y, const DbFieldRec& f, zp::Dataset*& ds) {
  ds = nullptr;
  const int32_t index = f.dataSetIndex;
  if (index >= 0) {
    if (index >= static_cast<int32_t>(y.run().DataSets.size())) return Designation::Missing;
    zp::Dataset* const* ref = y.run().DataSets[static_cast<size_t>(index)].dataset;
    ds = ref != nullptr ? *ref : nullptr;
    return Designation::Found;
  }
  if (y.Mode != kModeReport || (index != -1 && index != -2)) return Designation::PassedOver;
  const uint8_t bit = index == -1 ? kUseRptDataSet : kUseRptDataSetRef;
  if ((y.DsFlags & bit) == 0) return Designation::Missing;
  if (index == -1) ds = y.RptDataSet;
  else if (y.RptDataSetRef != nullptr) ds = *y.RptDataSetRef;
  return Designation::Found;
}

// The token of a field by its type, with its value in the lexer value.
int32_t fieldToken(TYacc& y, const zp::Field& field) {
  YYSType& v = y.run().LexValue;
  const bool isNull = field.isNull();
  v.isNull = isNull;
  switch (zp::fieldFamily(field.type())) {
    case zp::FieldFamily::Text:
      if (!isNull) v.str = field.asString();
      return tkSTR_FIELD;
    case zp::FieldFamily::Integer:
      if (!isNull) v.real = static_cast<double>(field.asInteger());
      return tkNUM_FIELD;
    case zp::FieldFamily::Real:
      if (!isNull) v.real = field.asFloat();
      return tkNUM_FIELD;
    case zp::FieldFamily::Boolean:
      if (!isNull) v.boolean = field.asBoolean();
      return tkBOOL_FIELD;
    case zp::FieldFamily::DateTime:
      if (!isNull) v.dateTime = field.asDateTime();
      return tkDATE_FIELD;
    default:
      if (!field.isAggregate()) {
        y.run().ErrorNumber = kErrFieldUnreadable;
        return tkEND_OF_INPUT;
      }
      if (!isNull) v.real = field.asFloat();
      return tkNUM_FIELD;
  }
}

// Restores a field's read-only flag however the write ends.
class ReadOnlyLift {
 public:
  explicit ReadOnlyLift(zp::Field& field) : field_(field), saved_(field.readOnly()) { field.setReadOnly(false); }
  ~ReadOnlyLift() { field_.setReadOnly(saved_); }
  ReadOnlyLift(const ReadOnlyLift&) = delete;
  ReadOnlyLift& operator=(const ReadOnlyLift&) = delete;

 private:
  zp::Field& field_;
  bool saved_;
};

bool needsEdit(zp::DatasetState state) {
  using S = zp::DatasetState;
  return state != S::Edit && state != S::Insert && state != S::CalcFields && state != S::InternalCalc;
}

// Writes the value into the field; 0, or -3 for a number into an aggregate.
int32_t storeValue(zp::Field& field, int32_t kind, double real, const std::string& text, bool boolean,
                   double dateTime, bool isNull) {
  if (isNull) {
    field.setNull();
    return 0;
  }
  switch (kind) {
    case kKindNumber:
      // An integer field rounds to the nearest integer, ties to even, and
      // refuses a value its width cannot hold.
      if (zp::isIntegerType(field.type()) || zp::isRealType(field.type())) field.setFloat(real);
      return field.isAggregate() ? -3 : 0;
    case kKindString: field.setString(text); return 0;
    case kKindBoolean: field.setBoolean(boolean); return 0;
    case kKindDate: field.setDateTime(dateTime); return 0;
    default: return 0;
  }
}

// statement -> X_FIELD '=' expr '\n' | X_FIELD '=' NULL '\n'
template <int32_t kind, bool assignNull>
void assignField(TYacc& y, const YYSType* v, YYSType&) {
  const YYSType& e = v[3];
  int32_t code = y.SetDbFieldVal(v[1].integer, kind, e.real, e.str, e.boolean, e.dateTime,
                                 assignNull || e.isNull);
  if (code == -1) stopRun(y, kErrFieldReadOnly);
  else if (code == -2) stopRun(y, kErrFieldWrite);
  else if (code == -3) stopRun(y, kErrFieldCalculated);
}

constexpr RuleAction kFieldActions[] = {
    {Rule::stmt__NUM_FIELD_ASSIGN_num_NL, assignField<kKindNumber, false>},
    {Rule::stmt__STR_FIELD_ASSIGN_str_NL, assignField<kKindString, false>},
    {Rule::stmt__BOOL_FIELD_ASSIGN_bool_NL, assignField<kKindBoolean, false>},
    {Rule::stmt__DATE_FIELD_ASSIGN_date_NL, assignField<kKindDate, false>},
    {Rule::stmt__NUM_FIELD_ASSIGN_NULL_NL, assignField<kKindNumber, true>},
    {Rule::stmt__STR_FIELD_ASSIGN_NULL_NL, assignField<kKindString, true>},
    {Rule::stmt__BOOL_FIELD_ASSIGN_NULL_NL, assignField<kKindBoolean, true>},
    {Rule::stmt__DATE_FIELD_ASSIGN_NULL_NL, assignField<kKindDate, true>},
};

}  // namespace

std::span<const RuleAction> fieldActions() { return kFieldActions; }

int32_t lexRegisteredField(TYacc& y, std::string_view upperWord) {
  for (size_t i = 0; i < y.run().Fields.size(); ++i) {
    const DbFieldRec& f = y.run().Fields[i];
    if (f.scriptName != upperWord) continue;
    zp::Dataset* ds = nullptr;
    const Designation d = recordDataset(y, f, ds);
    if (d == Designation::PassedOver) continue;
    if (d == Designation::Missing) {
      y.run().ErrorNumber = kErrDataSetRange;
      return tkEND_OF_INPUT;
    }
    y.run().FieldDataSet = ds;
    y.run().LexValue.integer = static_cast<int32_t>(i);
    try {
      // A report dataset without the field fails like any other read (103).
      if (ds == nullptr) throw zp::DataError("no dataset behind field " + f.scriptName);
      return fieldToken(y, ds->fieldByName(f.fieldName));
    } catch (const std::exception&) {
      y.run().ErrorNumber = kErrFieldRead;
      return tkEND_OF_INPUT;
    }
  }
  return -1;
}

int32_t TYacc::SetDbFieldVal(int32_t fieldIndex, int32_t kind, double real, const std::string& text,
                             bool boolean, double dateTime, bool isNull) {
  if (fieldIndex < 0 || fieldIndex >= static_cast<int32_t>(Fields.size())) return -1;
  const DbFieldRec& f = Fields[static_cast<size_t>(fieldIndex)];
  if (f.dataSetIndex < 0 || f.dataSetIndex >= static_cast<int32_t>(DataSets.size())) return -1;
  DataSetEntry& entry = DataSets[static_cast<size_t>(f.dataSetIndex)];
  if (!entry.writable) return -1;
  int32_t code = 0;
  try {
    zp::Dataset* ds = entry.dataset != nullptr ? *entry.dataset : nullptr;
    if (ds == nullptr) return -2;
    FieldDataSet = ds;
    if (needsEdit(ds->state())) ds->edit();
    zp::Field& field = ds->fieldByName(f.fieldName);
    ReadOnlyLift lift(field);
    code = storeValue(field, kind, real, text, boolean, dateTime, isNull);
  } catch (const std::exception&) {
    return -2;
  }
  if (code != 0) return code;
  Result.integer = kind;
  Result.isNull = isNull;
  switch (kind) {
    case kKindNumber: Result.real = real; break;
    case kKindString: Result.str = text; break;
    case kKindBoolean: Result.boolean = boolean; break;
    case kKindDate: Result.dateTime = dateTime; break;
  }
  entry.modified = true;
  return 0;
}

}  // namespace zel
