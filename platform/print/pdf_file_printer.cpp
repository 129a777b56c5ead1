/*
 * Offers a printer whose documents become PDF files. The constructor copies the standard paper
 * table into the capabilities, and each opened document gets a PdfFileSink that writes to a
 * temporary file and moves it to the target only in finish(). Until then, cancelling, failing or
 * destroying the sink removes the temporary file.
 */
#include "platform/print/pdf_file_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/print/paper_table.h"
#include "platform/print/print_error.h"

namespace zp {

namespace {

// Writes into a fresh temporary file beside the target (mkstemp: never a
// name another process could have placed) and renames it at the end.
class PdfFileSink : public DocumentSink {
 public:
  explicit PdfFileSink(std::string path) : path_(std::move(path)) {
    // Being in the target's directory keeps the file on the same file system, which rename needs.
    std::string pattern = path_ + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    if (fd_ < 0) fail("cannot create a file beside");
    // Set only once the file exists, so a failed mkstemp leaves cancel() nothing to unlink.
    temporary_ = name.data();
  }
  ~PdfFileSink() override { cancel(); }

  // A single write may take only part of the bytes, so the loop goes on with the rest and repeats
  // interrupted calls.
  void write(std::span<const unsigned char> bytes) override {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) fail("cannot write");
      bytes = bytes.subspan(size_t(n));
    }
  }
  void finish() override {
    int fd = fd_;
    fd_ = -1;
    if (::fsync(fd) != 0 || ::close(fd) != 0) fail("cannot write");
    // mkstemp made the file private to its owner; give it the usual rights.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temporary_.c_str(), 0666 & ~mask);
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) fail("cannot create");
    // With the name cleared, the destructor's cancel() has nothing left to delete.
    temporary_.clear();
  }
  void cancel() noexcept override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  std::string fileName() const override { return path_; }

 private:
  [[noreturn]] void fail(const char* what) {
    // errno is read before cancel(), whose system calls may change it.
    std::string message = std::string(what) + " the PDF file " + path_ + ": " + std::strerror(errno);
    cancel();
    throw PrintError(message);
  }

  std::string path_;
  std::string temporary_;
  int fd_ = -1;
};

}  // namespace

PdfFilePrinter::PdfFilePrinter(std::string path, std::string name, int dpi)
    : path_(std::move(path)), name_(std::move(name)) {
  capabilities_.dpiX = capabilities_.dpiY = dpi;
  for (const StandardPaper& standard : standardPapers()) {
    PaperInfo paper;
    paper.name = std::string(standard.name);
    paper.code = standard.code;
    paper.width = standard.width;
    paper.length = standard.length;
    paper.keyword = paper.name;
    // The size before the push is the index this paper is about to get: 8 for A4, the ninth row.
    if (standard.code == 9) capabilities_.defaultPaper = int(capabilities_.papers.size());
    capabilities_.papers.push_back(std::move(paper));
  }
}

// The sink keeps its own copy of the path, so a later setPath() affects only documents opened
// afterwards. The options are not used.
std::unique_ptr<DocumentSink> PdfFilePrinter::openDocument(const DocumentOptions&) {
  return std::make_unique<PdfFileSink>(path_);
}

}  // namespace zp
