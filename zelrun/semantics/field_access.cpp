#include "zelrun/semantics/field_access.h"

#include "zelrun/host/yacc.h"

namespace zel {

int32_t lexRegisteredField(TYacc& y, std::string_view upperWord) {
  for (const DbFieldRec& f : y.Fields) {
    if (f.scriptName == upperWord) return -1;  // reading arrives with the data layer
  }
  return -1;
}

}  // namespace zel
