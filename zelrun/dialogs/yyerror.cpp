// TYaccLib::yyerror lives with the boxes it shows, so that the parser needs
// none of them.
#include "zelrun/parser/yacclib.h"

#include <string>

#include "platform/gui/application.h"
#include "zelrun/dialogs/msgbox.h"

namespace zel {

void TYaccLib::yyerror(std::string_view message) {
  const std::string text(message);
  zp::application().synchronize([&] { JMBox(text, ""); });
}

}  // namespace zel
