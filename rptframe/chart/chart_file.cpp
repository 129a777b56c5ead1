// BuildChartTmpFile: the chart of a record drawn into a temporary JPEG file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/gui/jpeg.h"
#include "rptframe/chart/chart_image.h"
#include "zelrun/wording/yzel.h"

namespace rpt {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path);
}

// Replaces the content of the empty file GetTemporaryFileName made. The
// name is opened without following a link and without creating anything,
// and the file must be a regular file of ours with no other name, so a
// name swapped in the shared folder cannot send the picture elsewhere.
void replaceTemporaryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FileDescriptor file(open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) fail("cannot open", path);
  struct stat info {};
  if (fstat(file.get(), &info) != 0) fail("cannot inspect", path);
  if (!S_ISREG(info.st_mode) || info.st_uid != geteuid() || info.st_nlink != 1) {
    errno = EPERM;
    fail("not a private temporary file:", path);
  }
  if (ftruncate(file.get(), 0) != 0) fail("cannot empty", path);
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(file.get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("cannot write", path);
    written += size_t(n);
  }
}

}  // namespace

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
    replaceTemporaryFile(fileName, zp::encodeJpeg(DrawChartBitmap(record, colour)));
  } catch (const ChartSeriesError&) {
    return true;
  } catch (...) {
    return false;
  }
  return false;
}

}  // namespace rpt
