/*
 * Gives typed access to one column of the owner's current record. A field stores no value itself:
 * each read asks the owner again, so the same Field follows the dataset from record to record.
 * Every setter checks that writing is allowed, converts the value to the field's type and passes
 * it to store; keeping the check first means a refused write changes nothing and sends no event.
 */
#include "platform/data/field.h"

#include "platform/data/dataset.h"

namespace zp {

Field::Field(Dataset& owner, int index, FieldDef def) : owner_(owner), index_(index), def_(std::move(def)) {}

const Variant& Field::value() const { return owner_.currentValue(index_); }

int64_t Field::asInteger() const { return fieldValueAsInteger(spec(), value()); }
double Field::asFloat() const { return fieldValueAsReal(spec(), value()); }
std::string Field::asString() const { return fieldValueAsText(spec(), value()); }
bool Field::asBoolean() const { return fieldValueAsBoolean(spec(), value()); }
double Field::asDateTime() const { return fieldValueAsDateTime(spec(), value()); }
void Field::saveToStream(ByteArray& out) const { fieldValueBytes(spec(), value(), out); }

void Field::checkWritable() const {
  DatasetState state = owner_.state();
  if (!isWriteState(state)) {
    owner_.fail("field '" + def_.name + "' cannot be written: the dataset is not in edit or insert mode");
  }
  // While calculating, only calculated fields may be written, so a calculation cannot alter stored
  // columns. readOnly blocks the write in every state.
  bool calculating = state == DatasetState::CalcFields || state == DatasetState::InternalCalc;
  if (def_.readOnly || (calculating && !def_.calculated)) {
    owner_.fail("field '" + def_.name + "' cannot be modified");
  }
}

void Field::store(Variant value) {
  owner_.storeCurrentValue(index_, std::move(value));
  DatasetState state = owner_.state();
  // Sent after the value is stored, so a listener that reads the field gets the new one. Writes
  // made in the calculation states stay silent.
  if (state == DatasetState::Edit || state == DatasetState::Insert) owner_.notify(DataEvent::FieldChanged, this);
}

void Field::setNull() {
  checkWritable();
  // Null needs no conversion and is stored alike for every field type.
  store(Variant::null());
}

void Field::setInteger(int64_t value) {
  checkWritable();
  store(integerToFieldValue(spec(), value));
}

void Field::setFloat(double value) {
  checkWritable();
  store(realToFieldValue(spec(), value));
}

void Field::setString(std::string_view value) {
  checkWritable();
  store(textToFieldValue(spec(), value));
}

void Field::setBoolean(bool value) {
  checkWritable();
  store(booleanToFieldValue(spec(), value));
}

void Field::setDateTime(double value) {
  checkWritable();
  store(dateTimeToFieldValue(spec(), value));
}

void Field::setBytes(ByteArray value) {
  checkWritable();
  store(bytesToFieldValue(spec(), std::move(value)));
}

void Field::setValue(const Variant& value) {
  checkWritable();
  store(variantToFieldValue(spec(), value));
}

}  // namespace zp
