/*
 * Runs one script on a worker thread and tells the user how it went. The worker parses; each
 * message box is passed through synchronize to the GUI thread, with message_ and answer carrying
 * data across. Since the worker waits during those calls, these members need no lock.
 */
#include "zelrun/host/zel_thread.h"

#include <atomic>

#include "platform/gui/application.h"
#include "zelrun/host/box_service.h"
#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/host/zelprs.h"

namespace zel {

namespace {

std::atomic<int32_t> liveThreads{0};

// The question's default button is No.
constexpr int32_t kQuestionDefaultNo = 2;
constexpr int32_t kAnswerRun = 1;
constexpr int32_t kAnswerDecline = 2;

// Replaces the first %d; a format without one makes replace throw std::out_of_range.
std::string withNumber(const char* format, int32_t number) {
  std::string text = format;
  return text.replace(text.find("%d"), 2, std::to_string(number));
}

}  // namespace

std::string threadClosingMessage(int32_t ret, int32_t kind, const std::string& text) {
  if (ret == 0) return withNumber(kThreadResultFormat, kind) + text + kThreadResultEnd;
  return withNumber(kThreadErrorFormat, kind) + text;
}

TZelThread::TZelThread(std::string script) : script(std::move(script)) {
  // Counted before start(), because the new thread may finish and free the object at once.
  ++liveThreads;
  start();
}

TZelThread::~TZelThread() { --liveThreads; }

int32_t TZelThread::running() { return liveThreads.load(); }

void TZelThread::ExeMsg() { boxService().MsgBoxS(message_); }

void TZelThread::ExeDlg() {
  answer = boxService().JMBox22(kThreadQuestion, kThreadQuestionCaption, kQuestionDefaultNo) == 1 ? kAnswerRun
                                                                                      : kAnswerDecline;
}

void TZelThread::execute() {
  setFreeOnTerminate(true);
  TYacc yacc(kModeBase);
  yacc.SetThread();
  message_ = kThreadStartMessage;
  synchronize([this] { ExeMsg(); });
  // parse() overwrites script with its result or error text, so a second run needs the original.
  const std::string copy = script;
  zp::Variant value;
  int32_t ret = yacc.parse(script, kind, value);
  // Both tests matter: after a successful run, kind is a result kind, not an error number.
  if (ret == -1 && kind == kErrThreadStatement) {
    answer = 0;
    synchronize([this] { ExeDlg(); });
    if (answer == kAnswerRun) {
      // With thread mode off, the rerun starts from the top. Declining leaves ret and kind alone,
      // so the closing message reports the error.
      yacc.run().ThreadMode = 0;
      script = copy;
      kind = 0;
      ret = yacc.parse(script, kind, value);
    }
  }
  message_ = threadClosingMessage(ret, kind, script);
  synchronize([this] { ExeMsg(); });
}

void ZelThreadParse(std::string script) {
  zp::application();  // the caller's thread is the GUI thread the worker reports to
  new TZelThread(std::move(script));  // frees itself when its body ends
}

}  // namespace zel
