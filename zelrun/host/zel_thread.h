// TZelThread: a script run on a worker thread of its own, with its own
// interpreter in thread mode, reporting to the user through message boxes
// shown on the GUI thread while the worker waits: a start message, a question
// when the script holds dialog statements (error 163: run it anyway?), and a
// closing message with the result or the error. The thread frees itself when
// its body ends; nobody holds it afterwards. ZelThreadParse (zelprs.h) starts one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/thread.h"
#include "platform/sys/export.h"

namespace zel {

// The texts the worker shows.
inline constexpr const char* kThreadStartMessage = "独立线程的ZEL用户程序开始执行！";
inline constexpr const char* kThreadQuestion = "含不适合线程执行的语句，可能导致错误，是否继续？";
inline constexpr const char* kThreadQuestionCaption = "请选择操作";
inline constexpr const char* kThreadResultFormat = "类型：%d，结果：";
inline constexpr const char* kThreadResultEnd = "！";
inline constexpr const char* kThreadErrorFormat = "错误号：%d，";

class ZEL_EXPORT TZelThread : public zp::Thread {
 public:
  // Stores the script and starts the thread at once. Create it on the GUI thread.
  explicit TZelThread(std::string script);
  ~TZelThread() override;

  // The script; after a run, the result text or the error message.
  std::string script;
  // The kind code or error number of the last run.
  int32_t kind = 0;
  // The user's answer to the question: 0 not asked yet, 1 run anyway, 2 do not.
  int32_t answer = 0;

  // The GUI-thread steps of the body: show the current message; ask the question.
  void ExeMsg();
  void ExeDlg();

  // Worker threads whose objects are still alive (a host waiting for its
  // workers to finish, before it quits, pumps the GUI thread until this is 0).
  static int32_t running();

 protected:
  void execute() override;

 private:
  std::string message_;
};

// The closing message of a run: the kind and result text, or the error.
ZEL_EXPORT std::string threadClosingMessage(int32_t ret, int32_t kind, const std::string& text);

}  // namespace zel
