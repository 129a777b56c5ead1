// The dialog statements and functions (MBOX, KMBOX, YMBOX, CMBOX, IBOX, SBOX,
// SBMSG, GAUGE, CLKCANCEL, CSBOX) and MESSAGE, through the boxes of the
// dialogs folder, reached through the box service (loaded at the first box). Boxes are GUI work: a run on a worker thread (a worker the
// user let run its dialogs) shows them on the GUI thread and waits there.
//
// Null arguments are passed as empty texts and zero numbers, except the
// message of the one-argument forms of the question boxes and of IBOX, which
// shows as NULL. The answers of the boxes are never null.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/application.h"
#include "platform/sys/gbk.h"
#include "zelrun/dialogs/edit_box.h"
#include "zelrun/dialogs/status_box.h"
#include "zelrun/host/box_service.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/function_support.h"
#include "zelrun/semantics/numeric.h"

namespace zel {

namespace {

constexpr char kNullText[] = "NULL";
constexpr char kDefaultIBoxPrompt[] = "请输入：";
constexpr char kItemPrompt[] = "第 %d 项：";
constexpr char kExecIBoxSound[] = "BEEP";
// ExecIBox shows at most this many fields, each preset with at most this many bytes.
constexpr int32_t kExecIBoxMaxItems = 10;
constexpr size_t kExecIBoxDefaultMax = 250;
constexpr int32_t kExecIBoxFieldWidth = 200;
// The question boxes' default button when the script names none.
constexpr int32_t kFirstButton = 1;

void onGuiThread(const std::function<void()>& step) { zp::application().synchronize(step); }

std::string text(const YYSType& v) { return v.isNull ? std::string() : v.str; }
std::string textOrNull(const YYSType& v) { return v.isNull ? std::string(kNullText) : v.str; }
int32_t number(const YYSType& v) { return v.isNull ? 0 : truncToInt32(v.real); }

// --- message boxes ------------------------------------------------------------

void showWarning(const std::string& message, const std::string& caption) {
  onGuiThread([&] { boxService().JMBox(message, caption); });
}

// statement -> MBOX '(' str_expr ')' '\n'
void mbox(TYacc&, const YYSType* v, YYSType&) { showWarning(text(v[3]), ""); }
// statement -> MBOX '(' str_expr ',' str_expr ')' '\n'
void mboxCaption(TYacc&, const YYSType* v, YYSType&) { showWarning(text(v[3]), text(v[5])); }
// statement -> MESSAGE expr_list '\n': the items' texts joined, NULL for null items.
void message(TYacc&, const YYSType* v, YYSType&) { showWarning(v[2].str, ""); }

using QuestionBox = int32_t (BoxService::*)(std::string_view, std::string_view, int32_t);

int32_t ask(QuestionBox box, const std::string& message, const std::string& caption, int32_t defaultButton) {
  int32_t answer = 0;
  onGuiThread([&] { answer = (boxService().*box)(message, caption, defaultButton); });
  return answer;
}

// num_expr -> KMBOX '(' str_expr ')' (and YMBOX, CMBOX)
template <QuestionBox box>
void question(TYacc&, const YYSType* v, YYSType& out) {
  setNumber(out, ask(box, textOrNull(v[3]), "", kFirstButton));
}
// num_expr -> KMBOX '(' str_expr ',' str_expr ')'
template <QuestionBox box>
void questionCaption(TYacc&, const YYSType* v, YYSType& out) {
  setNumber(out, ask(box, text(v[3]), text(v[5]), kFirstButton));
}
// num_expr -> KMBOX '(' str_expr ',' str_expr ',' num_expr ')'
template <QuestionBox box>
void questionDefault(TYacc&, const YYSType* v, YYSType& out) {
  setNumber(out, ask(box, text(v[3]), text(v[5]), number(v[7])));
}

// --- input boxes --------------------------------------------------------------

void inputBox(const std::string& prompt, const std::string& caption, const std::string& defaultText,
              YYSType& out) {
  std::string answer;
  onGuiThread([&] { answer = boxService().JQBox(prompt, caption, defaultText, ""); });
  setString(out, std::move(answer));
}

// str_expr -> IBOX ; str_expr -> IBOX '(' ')'
void ibox(TYacc&, const YYSType*, YYSType& out) { inputBox(kDefaultIBoxPrompt, "", "", out); }
// str_expr -> IBOX '(' str_expr ')'
void iboxPrompt(TYacc&, const YYSType* v, YYSType& out) { inputBox(textOrNull(v[3]), "", "", out); }
// str_expr -> IBOX '(' str_expr ',' str_expr ')'
void iboxCaption(TYacc&, const YYSType* v, YYSType& out) { inputBox(text(v[3]), text(v[5]), "", out); }
// str_expr -> IBOX '(' str_expr ',' str_expr ',' str_expr ')'
void iboxDefault(TYacc&, const YYSType* v, YYSType& out) {
  inputBox(text(v[3]), text(v[5]), text(v[7]), out);
}

// At most `limit` bytes of text, never ending inside a Chinese character.
std::string cutToCharacters(const std::string& text, size_t limit) {
  return text.substr(0, zp::gbkFittingLength(text, limit));
}

std::string itemPrompt(int32_t number) {
  std::string prompt = kItemPrompt;
  return prompt.replace(prompt.find("%d"), 2, std::to_string(number));
}

// The labels ExecIBox shows: the prompts split at "|" (a "|" at the end adds
// an empty piece), at most `count` and at most ten, empty ones numbered.
std::vector<std::string> execIBoxLabels(std::string prompts, int32_t count) {
  if (prompts.empty() && count == 1) return {kDefaultIBoxPrompt};
  if (prompts.empty() && count > 1) prompts.assign(static_cast<size_t>(count - 1), '|');
  std::vector<std::string> labels;
  const int32_t limit = std::min(count, kExecIBoxMaxItems);
  size_t start = 0;
  while (static_cast<int32_t>(labels.size()) < limit) {
    const size_t bar = prompts.find('|', start);
    std::string piece = prompts.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    labels.push_back(piece.empty() ? itemPrompt(static_cast<int32_t>(labels.size()) + 1) : piece);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return labels;
}

// One input box for elements first .. first + count - 1 of a string array:
// each field is preset with its element's text and, on OK, written back to
// it (kinds and null marks stay). Cancelling, or a box that could not be
// shown, changes nothing.
void ExecIBox(TYacc& y, const std::string& prompts, int32_t first, int32_t count, const std::string& caption) {
  EditBoxSpec spec;
  spec.labels = execIBoxLabels(prompts, count);
  for (size_t i = 0; i < spec.labels.size(); ++i) {
    spec.defaults.push_back(cutToCharacters(y.run().Vars[first + static_cast<int32_t>(i)].str, kExecIBoxDefaultMax));
  }
  spec.caption = caption;
  spec.sound = kExecIBoxSound;
  spec.fieldColor = zp::clBtnFace;
  spec.position = zp::FormPosition::ScreenCenter;
  spec.fieldWidth = kExecIBoxFieldWidth;
  std::string answer;
  onGuiThread([&] { answer = boxService().showEditBox(spec); });
  if (answer == kEditBoxCancelled || answer == kEditBoxFailed) return;
  size_t start = 0;
  for (size_t k = 0; k < spec.labels.size(); ++k) {
    const size_t lf = answer.find('\n', start);
    y.run().Vars[first + static_cast<int32_t>(k)].str =
        answer.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
}

// statement -> IBOX '(' STR_ARRAY ')' '\n'
void iboxArray(TYacc& y, const YYSType* v, YYSType&) {
  ExecIBox(y, "", v[3].integer, static_cast<int32_t>(v[3].real), "");
}
// statement -> IBOX '(' STR_ARRAY ',' str_expr ')' '\n'
void iboxArrayPrompts(TYacc& y, const YYSType* v, YYSType&) {
  ExecIBox(y, text(v[5]), v[3].integer, static_cast<int32_t>(v[3].real), "");
}
// statement -> IBOX '(' STR_ARRAY ',' str_expr ',' str_expr ')' '\n'
void iboxArrayCaption(TYacc& y, const YYSType* v, YYSType&) {
  ExecIBox(y, text(v[5]), v[3].integer, static_cast<int32_t>(v[3].real), text(v[7]));
}

// --- the status box -------------------------------------------------------------

void onStatusBox(TYacc& y, const std::function<void(StatusBoxControl&)>& step) {
  onGuiThread([&] { step(y.statusBox()); });
}

void showStatus(TYacc& y, const std::string& message, const std::string& caption) {
  onStatusBox(y, [&](StatusBoxControl& box) { box.StatusBox(message, caption); });
}

// statement -> SBOX '\n' ; statement -> SBOX '(' ')' '\n'
void sbox(TYacc& y, const YYSType*, YYSType&) { showStatus(y, kDefaultStatusMessage, ""); }
// statement -> SBOX '(' str_expr ')' '\n'
void sboxMessage(TYacc& y, const YYSType* v, YYSType&) { showStatus(y, text(v[3]), ""); }
// statement -> SBOX '(' str_expr ',' str_expr ')' '\n'
void sboxCaption(TYacc& y, const YYSType* v, YYSType&) { showStatus(y, text(v[3]), text(v[5])); }
// statement -> SBOX '(' str_expr ',' str_expr ',' num_expr ',' num_expr ')' '\n'
void sboxGauge(TYacc& y, const YYSType* v, YYSType&) {
  onStatusBox(y, [&](StatusBoxControl& box) { box.CreateSBox(text(v[3]), text(v[5]), number(v[7]), number(v[9])); });
}
// statement -> CSBOX '\n'
void csbox(TYacc& y, const YYSType*, YYSType&) {
  onStatusBox(y, [](StatusBoxControl& box) { box.CloseStatusBox(); });
}
// statement -> GAUGE '=' num_expr '\n'
void setGauge(TYacc& y, const YYSType* v, YYSType&) {
  onStatusBox(y, [&](StatusBoxControl& box) { box.SetStatusBoxGauge(number(v[3])); });
}
// statement -> SBMSG '=' str_expr '\n'
void setStatusMessage(TYacc& y, const YYSType* v, YYSType&) {
  onStatusBox(y, [&](StatusBoxControl& box) { box.SetStatusBoxMsg(text(v[3])); });
}
// num_expr -> GAUGE
void gauge(TYacc& y, const YYSType*, YYSType& out) {
  int32_t position = kNoGauge;
  onStatusBox(y, [&](StatusBoxControl& box) { position = box.GetStatusBoxGauge(); });
  setNumber(out, position);
}
// bool_expr -> CLKCANCEL
void clickedCancel(TYacc& y, const YYSType*, YYSType& out) { setBoolean(out, y.statusBoxCancelled()); }

constexpr RuleAction kDialogActions[] = {
    {Rule::stmt__MBOX_LP_str_RP_NL, mbox},
    {Rule::stmt__MBOX_LP_str_COMMA_str_RP_NL, mboxCaption},
    {Rule::stmt__SBOX_NL, sbox},
    {Rule::stmt__SBOX_LP_RP_NL, sbox},
    {Rule::stmt__SBOX_LP_str_RP_NL, sboxMessage},
    {Rule::stmt__SBOX_LP_str_COMMA_str_RP_NL, sboxCaption},
    {Rule::stmt__SBOX_LP_str_COMMA_str_COMMA_num_COMMA_num_RP_NL, sboxGauge},
    {Rule::stmt__CSBOX_NL, csbox},
    {Rule::stmt__GAUGE_ASSIGN_num_NL, setGauge},
    {Rule::stmt__SBMSG_ASSIGN_str_NL, setStatusMessage},
    {Rule::stmt__IBOX_LP_STR_ARRAY_RP_NL, iboxArray},
    {Rule::stmt__IBOX_LP_STR_ARRAY_COMMA_str_RP_NL, iboxArrayPrompts},
    {Rule::stmt__IBOX_LP_STR_ARRAY_COMMA_str_COMMA_str_RP_NL, iboxArrayCaption},
    {Rule::stmt__MESSAGE_list_NL, message},
    {Rule::num__KMBOX_LP_str_RP, question<&BoxService::JMBox21>},
    {Rule::num__YMBOX_LP_str_RP, question<&BoxService::JMBox22>},
    {Rule::num__CMBOX_LP_str_RP, question<&BoxService::JMBox3>},
    {Rule::num__KMBOX_LP_str_COMMA_str_RP, questionCaption<&BoxService::JMBox21>},
    {Rule::num__YMBOX_LP_str_COMMA_str_RP, questionCaption<&BoxService::JMBox22>},
    {Rule::num__CMBOX_LP_str_COMMA_str_RP, questionCaption<&BoxService::JMBox3>},
    {Rule::num__KMBOX_LP_str_COMMA_str_COMMA_num_RP, questionDefault<&BoxService::JMBox21>},
    {Rule::num__YMBOX_LP_str_COMMA_str_COMMA_num_RP, questionDefault<&BoxService::JMBox22>},
    {Rule::num__CMBOX_LP_str_COMMA_str_COMMA_num_RP, questionDefault<&BoxService::JMBox3>},
    {Rule::num__GAUGE, gauge},
    {Rule::str__IBOX, ibox},
    {Rule::str__IBOX_LP_RP, ibox},
    {Rule::str__IBOX_LP_str_RP, iboxPrompt},
    {Rule::str__IBOX_LP_str_COMMA_str_RP, iboxCaption},
    {Rule::str__IBOX_LP_str_COMMA_str_COMMA_str_RP, iboxDefault},
    {Rule::bool__CLKCANCEL, clickedCancel},
};

}  // namespace

std::span<const RuleAction> dialogActions() { return kDialogActions; }

}  // namespace zel
