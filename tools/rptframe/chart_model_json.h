// A configured chart written as the "chart" member of `rptframe chart --model`.
#pragma once

#include "platform/chart/chart.h"
#include "tools/rptframe/cli.h"
#include "tools/rptframe/json_writer.h"

namespace rpttool {

void writeChartModel(JsonWriter& json, const Encoding& enc, const zp::Chart& chart);

}  // namespace rpttool
