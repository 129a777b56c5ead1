// BuildChartTmpFile: the chart of a record drawn into a temporary JPEG file.
#include "platform/gui/jpeg.h"
#include "platform/sys/private_file.h"
#include "rptframe/chart/chart_image.h"
#include "zelrun/wording/yzel.h"

namespace rpt {

zp::Bitmap DrawChartBitmap(TChartDataRec& record, bool colour) {
  zp::Chart chart(record.Width, record.Height);
  ConfigureChart(record, colour, chart);
  zp::Chart::checkSize(record.Width, record.Height);
  zp::Bitmap bitmap(record.Width, record.Height, zp::clWhite);
  zp::Canvas canvas(bitmap);
  chart.draw(canvas, {0, 0, record.Width + 1, record.Height + 1});
  return bitmap;
}

bool BuildChartTmpFile(TChartDataRec& record, bool colour, std::string& fileName) {
  fileName = zel::GetTemporaryFileName();
  try {
    // The temporary folder is shared: the file is written only if it is still
    // the private one GetTemporaryFileName made.
    zp::overwritePrivateFile(fileName, zp::encodeJpeg(DrawChartBitmap(record, colour)));
  } catch (const ChartSeriesError&) {
    return true;
  } catch (...) {
    return false;
  }
  return false;
}

}  // namespace rpt
