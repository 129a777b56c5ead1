// What the host tells a report formula about the report it belongs to, and
// the voucher context of a voucher-mode run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sys/export.h"

namespace zel {

struct ZEL_EXPORT ReportContext {
  int32_t SubPageNo = 0;
  int32_t SubPageCount = 0;  // 0: not set (using 分页数 is error 10)
  int32_t PageNo = 0;
  int32_t PageCount = 0;     // 0: not set (using 页数 is error 10)
  int32_t RptYear = 0;
  int32_t RptQuarter = 0;
  int32_t RptMonth = 0;
  int32_t RptTenDay = 0;
  int32_t RptDay = 0;
  uint8_t RptKind = 0;       // 0 none, 1 year, 2 quarter, 3 month, 4 ten-day, 5 day
  std::string UnitCode;      // short strings: at most 255 bytes are used
  std::string UnitName;
  std::string DeptCode;
  std::string MeasureUnit;
  std::string TableNo;
  double PeriodBegin = 0;
  double PeriodEnd = 0;
  double MakeDate = 0;
  std::string Maker;
  std::string Auditor;
  std::string Chief;
};

struct ZEL_EXPORT VoucherContext {
  int32_t VoucherArg1 = 0;
  int32_t VoucherArg2 = 0;
  int32_t VoucherArg3 = 0;
  double VoucherDate = 0;
  std::string VoucherText;   // at most 255 bytes
  bool VoucherFlag = false;
};

}  // namespace zel
