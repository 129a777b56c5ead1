// The unit's registration: the pickers on the designer's palette page
// "Additional", the data-aware check box on "Zed Controls" and the drag
// check list on "Zed Dialogs". TOwnerDrawComboBox itself is not registered.
#pragma once

#include "platform/sys/export.h"

namespace rpt::erpcombos {

ZEL_EXPORT void Register();

}  // namespace rpt::erpcombos
