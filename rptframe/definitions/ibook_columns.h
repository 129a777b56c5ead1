// The columns every inquiry book starts with: four predefined columns and
// eight fixed columns switched on by the bits of FixItemFlag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"
#include "rptframe/definitions/ibook_def.h"

namespace rpt {

// Bits of FixItemFlag that switch fixed columns on; higher bits are ignored.
constexpr int kFixedColumnBits = 8;

// The predefined columns, then the fixed columns of the set bits in bit
// order, with the names of these enabled columns in the same order.
struct ZEL_EXPORT StartColumns {
  IBookItemA items;
  std::vector<std::string> enabledNames;
};
ZEL_EXPORT StartColumns startColumns(uint32_t fixItemFlag);

// Whether name is one of the twelve predefined and fixed column names.
ZEL_EXPORT bool isFixedColumnName(std::string_view name);

}  // namespace rpt
