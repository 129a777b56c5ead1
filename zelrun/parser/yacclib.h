// TYaccLib: the LR driver's small shared state, and the requests through
// which a rule action can end the run.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sys/export.h"

namespace zel {

enum ActionRequest : uint8_t {
  yyfnone = 0,
  yyfaccept = 1,
  yyfabort = 2,
  yyferror = 3,
  yyfdivisorzero = 4,  // a run-time error whose number the action has set
};

class ZEL_EXPORT TYaccLib {
 public:
  int32_t LookAhead = -1;       // -1: none read
  int32_t ErrorCount = 0;
  uint8_t TraceFlag = 0;
  ActionRequest Request = yyfnone;
  int32_t RecoveryCountdown = 0;

  void yyclearin() { LookAhead = -1; }
  void yyaccept() { Request = yyfaccept; }
  void yyabort() { Request = yyfabort; }
  void yyerrlab() { Request = yyferror; }
  void yydivisorzero() { Request = yyfdivisorzero; }
  void yyerrok() { RecoveryCountdown = 0; }
  // Shows the message in a message box (on the GUI thread). No action of
  // this grammar calls it; it is defined with the boxes (dialogs/yyerror.cpp).
  void yyerror(std::string_view message);
};

}  // namespace zel
