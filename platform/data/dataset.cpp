/*
 * Holds the part of a dataset that does not depend on how records are stored: the field list,
 * lookup by name, and the passing of events to attached data sources. Concrete datasets add their
 * fields with defineField and announce changes with notify. Errors leave through fail, which puts
 * the dataset's name in front of the message.
 */
#include "platform/data/dataset.h"

#include <algorithm>

#include "platform/data/data_error.h"
#include "platform/data/data_link.h"
#include "platform/sys/gbk.h"

namespace zp {

namespace {

// ORDER DATASET_STATES
constexpr const char* kStateNames[] = {"inactive", "browse", "edit", "insert", "calculated fields",
                                       "internal calculation"};

char foldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// The enum's number is the index, so Insert (3) gives "insert"; a new state needs its name at the
// same position.
const char* datasetStateName(DatasetState state) { return kStateNames[static_cast<int>(state)]; }

bool isWriteState(DatasetState state) {
  return state == DatasetState::Edit || state == DatasetState::Insert || state == DatasetState::CalcFields ||
         state == DatasetState::InternalCalc;
}

bool sameFieldName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The trail byte of a GBK character can have the value of an ASCII letter, and folding it
    // would make two different characters equal.
    if (gbkCharLength(a, i) == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (foldAscii(a[i]) != foldAscii(b[i])) {
      return false;
    }
  }
  return true;
}

Dataset::~Dataset() {
  // Walks a copy, so a source that detaches itself does not upset the loop. The derived class is
  // already gone at this point, so nothing reached from here may call state() or another pure
  // virtual member.
  for (DataSource* source : std::vector<DataSource*>(sources_)) source->datasetDestroyed();
}

Field& Dataset::field(int index) const {
  if (index < 0 || index >= fieldCount()) fail("field index " + std::to_string(index) + " out of bounds");
  return *fields_[static_cast<size_t>(index)];
}

Field* Dataset::findField(std::string_view name) const {
  for (const auto& field : fields_) {
    if (sameFieldName(field->name(), name)) return field.get();
  }
  return nullptr;
}

Field& Dataset::fieldByName(std::string_view name) const {
  Field* field = findField(name);
  if (!field) fail("field '" + std::string(name) + "' not found");
  return *field;
}

Field& Dataset::defineField(FieldDef def) {
  if (findField(def.name)) fail("duplicate field name '" + def.name + "'");
  // The index is taken before the push, so it equals the field's position. Field's constructor is
  // private to its friends, which rules out make_unique. Holding fields by pointer keeps
  // references to them valid when the vector grows.
  fields_.push_back(std::unique_ptr<Field>(new Field(*this, fieldCount(), std::move(def))));
  return *fields_.back();
}

void Dataset::notify(DataEvent event, Field* field) {
  // A source may detach itself, or another, while it is told.
  for (DataSource* source : std::vector<DataSource*>(sources_)) {
    // Skips a source that was detached earlier in this round and may no longer exist. One attached
    // during the round is not in the copy and first hears the next event.
    if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) source->datasetEvent(event, field);
  }
}

void Dataset::fail(const std::string& what) const {
  throw DataError(name_.empty() ? "Dataset: " + what : "Dataset '" + name_ + "': " + what);
}

void Dataset::attach(DataSource* source) { sources_.push_back(source); }

void Dataset::detach(DataSource* source) { std::erase(sources_, source); }

std::string uniqueFieldName(const std::vector<std::string>& taken, const std::string& name) {
  auto isTaken = [&](const std::string& candidate) {
    for (const std::string& t : taken) {
      if (sameFieldName(t, candidate)) return true;
    }
    return false;
  };
  std::string candidate = name;
  // With "ID" and "id_2" taken, "Id" fails, "Id_2" fails as well because case is ignored, and
  // "Id_3" is returned.
  for (int n = 2; isTaken(candidate); ++n) candidate = name + "_" + std::to_string(n);
  return candidate;
}

}  // namespace zp
