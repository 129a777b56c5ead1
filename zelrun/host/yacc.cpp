/*
 * Runs one script per parse() call and keeps the variables, datasets and fields that its host
 * registers between runs. parse() builds the padded working text, lets prepareText() fill or reuse
 * the jump tables, then hands over to yyparse(), and finally turns Result or ErrorNumber into the
 * caller's text, kind and value. Variables live in Vars, which both the host calls and script
 * assignments change; an assignment also updates Result. What the host registers must be in place
 * before the parse() that uses it.
 */
#include "zelrun/host/yacc.h"

#include <chrono>
#include <cmath>
#include <new>
#include <stdexcept>

#include "platform/sys/datetime.h"
#include "platform/sys/real_text.h"
#include "zelrun/host/box_service.h"
#include "zelrun/host/errors.h"
#include "zelrun/host/name_substitution.h"

namespace zel {

namespace {

// The working text ends with CR, LF, these blanks and LF, so every token,
// number and remark ends before the end of the text.
constexpr size_t kTrailingBlanks = 256;

// Blank means no byte above 32, so an empty script and one of only spaces, tabs or line ends both
// qualify. The unsigned type matters: as signed chars, GBK bytes from 0x80 up would be negative
// and count as blank.
bool isBlankScript(const std::string& script) {
  for (unsigned char c : script) {
    if (c > 32) return false;
  }
  return true;
}

}  // namespace

TYacc::TYacc(int32_t mode, const zp::StringList* names)
    : Mode(mode), Names(names) {}

// Defined here because the header only forward-declares StatusBoxControl, and unique_ptr needs the
// complete type to delete it.
TYacc::~TYacc() = default;

void RunState::seedRandomFromClock() {
  seedRandom(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

StatusBoxControl& TYacc::statusBox() {
  if (!statusBox_) statusBox_ = boxService().newStatusBox();
  return *statusBox_;
}

// Asks without creating: when no status box was ever made the answer is false.
bool TYacc::statusBoxCancelled() const { return statusBox_ && statusBox_->cancelRequested(); }

int32_t TYacc::parse(std::string& script, int32_t& kind, zp::Variant& value) {
  // A blank script succeeds as an empty string before any run state is reset, and value keeps what
  // the caller passed in.
  if (isBlankScript(script)) {
    script.clear();
    kind = kKindString;
    return 0;
  }
  if (Mode == kModeReport && Names != nullptr && !Names->empty()) {
    script = substituteNames(script, *Names);
  }
  // The 3 covers CR, LF and the closing LF: a 5-byte script becomes 5 + 2 + 256 + 1 = 264 bytes.
  Text.reserve(script.size() + kTrailingBlanks + 3);
  Text.assign(script);
  Text.append("\r\n");
  Text.append(kTrailingBlanks, ' ');
  Text.push_back('\n');

  ErrorNumber = 0;
  ErrorMessage.clear();
  Result.integer = kKindNone;
  Cursor = 0;
  Line = 1;
  TextLength = static_cast<int32_t>(Text.size());
  Control.ifDepth = 1;
  Control.whileDepth = 1;

  value = zp::Variant::null();
  int32_t outcome = 1;
  try {
    // Must be asked before LexCache.startRun() below, which makes this text the last one.
    const bool sameText = LexCache.isLastText(Text);
    Traces.startRun(sameText);
    prepareText(sameText);
    // An error found by the pre-pass keeps the parser from starting, so no statement runs; outcome
    // stays 1 and the error branch below answers.
    if (ErrorNumber == 0) {
      LexCache.startRun(Text, sameText, Control.loopFirst, Control.loopLast);
      outcome = yyparse();
    }
  } catch (const std::bad_alloc&) {
    ErrorNumber = kErrMemoryLimit;
  } catch (const std::length_error&) {
    ErrorNumber = kErrMemoryLimit;
  }
  if (outcome == 0) {
    // A null result is reported as kKindNone, which falls to the default case: empty text and a
    // null value.
    if (Result.isNull) Result.integer = kKindNone;
    kind = Result.integer;
    switch (kind) {
      case kKindNumber:
        script = zp::realToText(Result.real);
        value = zp::Variant::real(Result.real);
        break;
      case kKindString:
        script = Result.str;
        value = zp::Variant::string(Result.str);
        break;
      case kKindBoolean:
        script = Result.boolean ? "TRUE" : "FALSE";
        value = zp::Variant::boolean(Result.boolean);
        break;
      case kKindDate:
        script = zp::dateTimeToText(Result.dateTime);
        value = zp::Variant::date(Result.dateTime);
        break;
      default:
        script.clear();
        break;
    }
  }
  // ErrorNumber overrides an accepting parser: a result already stored in script and value is
  // replaced by the message and null.
  if (outcome != 0 || ErrorNumber > 0) {
    kind = ErrorNumber;
    GetErrorInto();
    script = ErrorMessage;
    value = zp::Variant::null();
    return -1;
  }
  return 0;
}

// The pre-pass's tables depend on nothing but the text and the thread mode,
// and a run only reads them: a text that passed the pre-pass and comes again
// (a formula run once a record) keeps them. The lexer's memory keeps the
// last text, and switching it off switches this off too.
void TYacc::prepareText(bool sameText) {
  // The thread mode is compared too, since a text with MBOX passes the pre-pass outside thread
  // mode but fails in it.
  if (sameText && PrePassKept && LexCache.allowed() && PrePassThreadMode == ThreadMode) return;
  // If doCompile() throws, the flag stays false and the next run builds the tables again.
  PrePassKept = false;  // until this pre-pass is through
  // openIf() sets only IfPos, so an ElsePos left from an earlier text would make the first ELSE of
  // a new block look like a second one. WHILE and remark entries are overwritten whole when
  // recorded.
  for (int32_t i = 1; i <= Control.ifsUsed; ++i) {
    IfRec& e = ControlTables::slot(Control.ifs, i);
    e.IfPos = e.ElsePos = e.EndIfPos = 0;
  }
  doCompile();
  // Kept once the lexer has taken this text as its last one (startRun).
  PrePassKept = ErrorNumber == 0 && LexCache.allowed() && Text.size() <= WordCache::kMaxKeptText;
  PrePassThreadMode = ThreadMode;
}

void TYacc::setTraceCache(bool on) { Traces.allow(on); }

// --- variables ------------------------------------------------------------

void TYacc::SetVariableVal(int32_t index, int32_t kind, double real, const std::string& text,
                           bool boolean, double dateTime, bool isNull) {
  VarRec& e = Vars[index];
  if (e.kind == kKindNone) Vars.markUsed(index);
  e.isNull = false;
  if (kind != kKindNull) {
    // Lookups are dropped only when the kind crosses between negative and non-negative; a change
    // from one non-negative kind to another keeps them.
    if ((e.kind >= 0) != (kind >= 0)) Vars.invalidateLookups();
    e.kind = kind;
    Result.integer = kind;
  }
  // kKindNull leaves the variable's kind as it was, while isNull with a real kind changes the kind
  // first. Either way the old value stays stored behind the null flag.
  if (kind == kKindNull || isNull) {
    e.isNull = true;
    Result.isNull = true;
    return;
  }
  switch (kind) {
    case kKindNumber: e.real = Result.real = real; break;
    case kKindString: e.str = Result.str = text; break;
    case kKindBoolean: e.boolean = Result.boolean = boolean; break;
    case kKindDate: e.dateTime = Result.dateTime = dateTime; break;
    default: break;
  }
  Result.isNull = false;
}

int32_t TYacc::ArrayDef(int32_t kind, std::string_view name, bool sizeIsNull, double size) {
  return Vars.arrayDef(kind, name, sizeIsNull, size);
}

// Reads a 1-based element; both numbers are truncated first. With size 3 and position 2.9 it reads
// entry first + 1, while position 0.5 becomes 0 and is refused. out.integer is 0 on success and -1
// when out of range.
void TYacc::GetArrayVal(int32_t first, YYSType& out, double size, double position) const {
  const double s = std::trunc(size);
  const double i = std::trunc(position);
  // Written as a negation so that a NaN position is refused as well.
  if (!(i >= 1) || i > s) {
    out.integer = -1;
    return;
  }
  const VarRec& e = Vars[first + static_cast<int32_t>(i) - 1];
  out.integer = 0;
  out.real = e.real;
  out.str = e.str;
  out.boolean = e.boolean;
  out.dateTime = e.dateTime;
}

static std::string upperAscii(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return upper;
}

// Adds or overwrites a variable and returns its index, -1 when no entry could be added, or -2 for
// a value type that scripts have no kind for. The name is folded to upper case, so "rate" and
// "RATE" are one variable.
int32_t TYacc::ZelAddExtreVar(std::string_view name, const zp::Variant& value, int32_t kind) {
  const std::string upper = upperAscii(name);
  int32_t index = Vars.findAny(upper);
  const bool found = index >= 0;
  if (!found) {
    index = Vars.addUsed(upper);
    if (index < 0) return -1;
  }
  Vars.makePlain(index);
  Vars.invalidateLookups();  // the entry's kind may change below
  VarRec& e = Vars[index];
  e.isNull = false;
  using zp::VarType;
  if (value.isEmptyOrNull()) {
    e.isNull = true;
    // The kind argument counts only here, to give a null a type; otherwise the value's own type
    // decides.
    if (kind != kKindNone) e.kind = kind;
  } else if (value.isScriptNumeric()) {
    e.kind = kKindNumber;
    e.real = value.asReal();
  } else if (value.type() == VarType::Date) {
    e.kind = kKindDate;
    e.dateTime = value.asDate();
  } else if (value.isText()) {
    e.kind = kKindString;
    e.str = value.asString();
  } else if (value.type() == VarType::Boolean) {
    e.kind = kKindBoolean;
    e.boolean = value.asBool();
  } else {
    return -2;
  }
  return index;
}

// False means there is no plain variable of that name; true with a null value means it exists and
// is null.
bool TYacc::ZelGetVariable(std::string_view name, zp::Variant& value) const {
  value = zp::Variant::null();
  int32_t index = Vars.findAny(upperAscii(name));
  if (index < 0) return false;
  const VarRec& e = Vars[index];
  if (e.elementIndex != -1) return false;
  if (e.isNull) return true;
  switch (e.kind) {
    case kKindNumber: value = zp::Variant::real(e.real); break;
    case kKindString: value = zp::Variant::string(e.str); break;
    case kKindBoolean: value = zp::Variant::boolean(e.boolean); break;
    case kKindDate: value = zp::Variant::date(e.dateTime); break;
    default: break;
  }
  return true;
}

// --- datasets and fields ----------------------------------------------------

int32_t TYacc::ZelAddDataSet(zp::Dataset* const* dataset, bool writable) {
  DataSets.push_back(DataSetEntry{dataset, writable, false});
  return static_cast<int32_t>(DataSets.size()) - 1;
}

// dataSetIndex is stored unchecked, and a repeated script name gets a second entry.
int32_t TYacc::ZelAddDbField(std::string_view scriptName, std::string_view fieldName, int32_t dataSetIndex) {
  Fields.push_back(DbFieldRec{std::string(scriptName), std::string(fieldName), dataSetIndex});
  return static_cast<int32_t>(Fields.size()) - 1;
}

// An index outside the list answers false, the same as an unmodified dataset.
bool TYacc::ZelDataUpdate(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(DataSets.size())) return false;
  return DataSets[static_cast<size_t>(index)].modified;
}

}  // namespace zel
