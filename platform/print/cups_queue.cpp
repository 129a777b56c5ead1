/*
 * Turns what a CUPS server says about its queues into the program's printer capabilities, and
 * sends finished PDF bytes to a queue as a job. Capabilities are read on the first request and
 * kept in the CupsQueue: the resolution first, then each media entry, sized by its name where
 * possible and matched against the standard paper table. Printing goes through a CupsJobSink,
 * which holds one connection from creating the job until the document is finished or cancelled.
 * The other queries open a connection of their own and close it on return.
 */
#include "platform/print/cups_queue.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/print/cups_connection.h"
#include "platform/print/paper_table.h"
#include "platform/print/print_error.h"
#include "platform/sys/gbk.h"

namespace zp {

namespace {

// The queue named `name` with its options; PrintError when the server has none.
DestList namedDest(http_t* http, const std::string& name) {
  // cupsGetNamedDest gives a single destination, so the deleter must free exactly one; DestsFree's
  // default count of 0 would free none.
  DestList dest(cupsGetNamedDest(http, name.c_str(), nullptr), DestsFree{1});
  if (!dest) throw PrintError("printer " + name + " is unknown to the print server: " + lastCupsError());
  return dest;
}

// Tenths of a millimetre of one dimension of a self-describing paper name.
std::optional<int> tenthsOf(std::string_view number, bool inches) {
  std::string text(number);
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // The whole text has to be a number: empty text, trailing characters, zero and negative values
  // give nothing, and the caller then falls back on the measured size.
  if (end == text.c_str() || *end != '\0' || value <= 0) return std::nullopt;
  return int(std::lround(value * (inches ? 254.0 : 10.0)));
}

// The nominal size of a paper from its self-describing name
// ("iso_a4_210x297mm", "na_letter_8.5x11in"): exact where the measured size
// of the driver's points is a fraction off.
std::optional<std::pair<int, int>> nominalSize(std::string_view keyword) {
  // For "na_letter_8.5x11in" the last underscore leaves "8.5x11in"; without its unit that splits
  // at the x into 8.5 and 11, and times 254 they become 2159 and 2794. A name without an
  // underscore, a known unit or an x has no nominal size.
  size_t last = keyword.rfind('_');
  if (last == std::string_view::npos) return std::nullopt;
  std::string_view dims = keyword.substr(last + 1);
  bool inches = dims.ends_with("in");
  if (!inches && !dims.ends_with("mm")) return std::nullopt;
  dims.remove_suffix(2);
  size_t x = dims.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto width = tenthsOf(dims.substr(0, x), inches);
  auto length = tenthsOf(dims.substr(x + 1), inches);
  if (!width || !length) return std::nullopt;
  return std::pair{*width, *length};
}

// CUPS measures media in hundredths of a millimetre. Adding 5 before the division rounds to the
// nearest tenth for sizes and margins, which are not negative: 20994 gives 2099 and 20995 gives
// 2100.
int tenthsOfHundredths(int hundredths) { return (hundredths + 5) / 10; }

// The nominal size matters because standardPaperCode compares exactly. An A4 width of 595 points
// is about 20990 hundredths, which rounds to 2099 and would miss the table's 2100. The displayed
// name comes from the standard table, else from the server's localized text converted to GBK, else
// it is the keyword itself.
PaperInfo paperOf(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, cups_size_t& size) {
  PaperInfo paper;
  paper.keyword = size.media;
  auto nominal = nominalSize(paper.keyword);
  paper.width = nominal ? nominal->first : tenthsOfHundredths(size.width);
  paper.length = nominal ? nominal->second : tenthsOfHundredths(size.length);
  paper.marginLeft = tenthsOfHundredths(size.left);
  paper.marginTop = tenthsOfHundredths(size.top);
  paper.marginRight = tenthsOfHundredths(size.right);
  paper.marginBottom = tenthsOfHundredths(size.bottom);
  paper.code = standardPaperCode(paper.width, paper.length);
  if (const StandardPaper* standard = standardPaper(paper.code)) {
    paper.name = std::string(standard->name);
  } else if (const char* shown = cupsLocalizeDestMedia(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
    paper.name = utf8ToGbk(shown);
  } else {
    paper.name = paper.keyword;
  }
  return paper;
}

// Fills caps.papers in the server's order, keeping the first entry of each keyword. Papers without
// a standard code are numbered upwards from kFirstPrinterPaperCode, so the codes of two such
// papers differ within a queue. The default is stored as an index into the list and can therefore
// be looked up only once the list is complete; it keeps its previous value when the server names
// no default or one that is not listed.
void readPapers(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, PrinterCapabilities& caps) {
  int count = cupsGetDestMediaCount(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
  int ownCode = kFirstPrinterPaperCode;
  for (int i = 0; i < count; ++i) {
    cups_size_t size;
    if (!cupsGetDestMediaByIndex(http, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size)) continue;
    bool listed = false;
    for (const PaperInfo& p : caps.papers) listed = listed || p.keyword == size.media;
    if (listed) continue;  // the same paper again with other margins or sources
    PaperInfo paper = paperOf(http, dest, info, size);
    if (paper.code == kCustomPaperCode) paper.code = ownCode++;
    caps.papers.push_back(std::move(paper));
  }
  cups_size_t fallback;
  if (cupsGetDestMediaDefault(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &fallback)) {
    for (size_t i = 0; i < caps.papers.size(); ++i) {
      if (caps.papers[i].keyword == fallback.media) caps.defaultPaper = int(i);
    }
  }
}

// The queue's default resolution wins; without one, the first supported value is taken. Values per
// centimetre are converted, so 118 becomes 300 (118 x 2.54 = 299.72). If either axis is still not
// positive, both are set together, so later divisions by the dpi never meet a zero.
void readResolution(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, PrinterCapabilities& caps) {
  ipp_attribute_t* res = cupsFindDestDefault(http, dest, info, "printer-resolution");
  if (!res) res = cupsFindDestSupported(http, dest, info, "printer-resolution");
  if (res && ippGetCount(res) > 0) {
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    int x = ippGetResolution(res, 0, &y, &units);
    if (units == IPP_RES_PER_CM) {
      x = int(std::lround(x * 2.54));
      y = int(std::lround(y * 2.54));
    }
    caps.dpiX = x;
    caps.dpiY = y;
  }
  if (caps.dpiX <= 0 || caps.dpiY <= 0) {
    // A queue that names no resolution (a raw queue) prints PDF at any.
    constexpr int kUnnamedResolution = 300;
    caps.dpiX = caps.dpiY = kUnnamedResolution;
  }
}

// One print job holding one PDF document. The constructor creates the job and starts the document,
// write() streams into that open request, and finish() or cancel() ends it, with done_ making the
// first of these final. Destroying an unfinished sink cancels its job.
class CupsJobSink : public DocumentSink {
 public:
  CupsJobSink(const std::string& queue, const DocumentOptions& options) : queue_(queue) {
    http_ = requirePrintServer("printing");
    cups_option_t* list = nullptr;
    int count = cupsAddOption("media", mediaOf(options).c_str(), 0, &list);
    jobId_ = cupsCreateJob(http_.get(), queue_.c_str(), options.title.c_str(), count, list);
    cupsFreeOptions(count, list);
    // A job id of 0 means that no job was created, so this throws directly; failed() would try to
    // cancel a job that does not exist.
    if (jobId_ == 0) throw PrintError("the printer " + queue_ + " refused the job: " + lastCupsError());
    if (cupsStartDocument(http_.get(), queue_.c_str(), jobId_, options.title.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
      // A destructor does not run for an object whose constructor throws, so failed() itself has
      // to cancel the job that already exists on the server.
      failed("could not start the document");
    }
  }
  ~CupsJobSink() override {
    if (!done_) cancel();
  }

  void write(std::span<const unsigned char> bytes) override {
    if (cupsWriteRequestData(http_.get(), reinterpret_cast<const char*>(bytes.data()), bytes.size()) !=
        HTTP_STATUS_CONTINUE) {
      failed("could not send the document");
    }
  }
  void finish() override {
    done_ = true;
    // IPP numbers its success codes up to this one, and errors lie above it, so success with a
    // remark still passes.
    if (cupsFinishDocument(http_.get(), queue_.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
      throw PrintError("the printer " + queue_ + " did not take the document: " + lastCupsError());
    }
  }
  void cancel() noexcept override {
    if (done_) return;
    done_ = true;
    http_.reset();  // the request in flight ends with its connection
    // The cancel request needs a connection of its own, as the old one was still in the middle of
    // sending the document. When no server answers, nothing is sent and nothing is thrown.
    if (HttpConnection other = connectPrintServer()) {
      cupsCancelJob2(other.get(), queue_.c_str(), jobId_, 0);
    }
  }
  int jobId() const override { return jobId_; }

 private:
  // A listed paper goes by its keyword. Otherwise the size is spelled out, with a decimal only
  // when needed: 2100 x 2794 tenths gives "custom_report_210x279.4mm".
  static std::string mediaOf(const DocumentOptions& options) {
    if (options.paper) return options.paper->keyword;
    // A self-describing custom size in millimetres.
    auto mm = [](int tenths) { return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : ""); };
    return "custom_report_" + mm(options.paperWidth) + "x" + mm(options.paperLength) + "mm";
  }
  [[noreturn]] void failed(const char* what) {
    // The message is built before cancel(), whose own calls to the server could replace the last
    // CUPS error.
    std::string message = std::string(what) + " to the printer " + queue_ + ": " + lastCupsError();
    cancel();
    throw PrintError(message);
  }

  std::string queue_;
  HttpConnection http_;
  int jobId_ = 0;
  bool done_ = false;
};

}  // namespace

// An unreachable server yields an empty list here instead of a PrintError. The array belongs to
// `owner`, which frees it with the count it was fetched with; names are copied into the entries
// before that.
std::vector<QueueEntry> cupsQueues() {
  std::vector<QueueEntry> queues;
  HttpConnection http = connectPrintServer();
  if (!http) return queues;
  cups_dest_t* dests = nullptr;
  int count = cupsGetDests2(http.get(), &dests);
  DestList owner(dests, DestsFree{count});
  for (int i = 0; i < count; ++i) {
    if (dests[i].instance) continue;  // a saved set of options, not a printer
    queues.push_back({dests[i].name, dests[i].is_default != 0});
  }
  return queues;
}

std::string CupsQueue::port() const {
  HttpConnection http = requirePrintServer("reading the printer");
  DestList dest = namedDest(http.get(), name_);
  // The option text belongs to `dest`; the returned string copies it before `dest` is freed.
  const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
  return uri ? uri : "";
}

// The first successful call asks the server, and later calls return the same object, so changes on
// the server are not seen by this CupsQueue. The member is set only after everything was read: a
// call that throws leaves it empty, and the next one tries again.
const PrinterCapabilities& CupsQueue::capabilities() {
  if (capabilities_) return *capabilities_;
  HttpConnection http = requirePrintServer("reading the printer");
  DestList dest = namedDest(http.get(), name_);
  DestInfo info(cupsCopyDestInfo(http.get(), dest.get()));
  if (!info) throw PrintError("printer " + name_ + " does not describe itself: " + lastCupsError());
  PrinterCapabilities caps;
  readResolution(http.get(), dest.get(), info.get(), caps);
  readPapers(http.get(), dest.get(), info.get(), caps);
  capabilities_ = std::move(caps);
  return *capabilities_;
}

std::vector<std::string> CupsQueue::fonts() { return ppdFonts(name_); }

std::unique_ptr<DocumentSink> CupsQueue::openDocument(const DocumentOptions& options) {
  return std::make_unique<CupsJobSink>(name_, options);
}

// Asks for the job-state attribute alone. A missing answer, or one without that attribute, gives
// Unknown, while an unreachable server throws. The number is cast directly, which works because
// JobState uses the protocol's values.
JobState cupsJobState(int jobId) {
  HttpConnection http = requirePrintServer("reading a job");
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  std::string uri = "ipp://localhost/jobs/" + std::to_string(jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
  // cupsDoRequest frees the request itself, so only the response gets an owner.
  std::unique_ptr<ipp_t, decltype(&ippDelete)> response(cupsDoRequest(http.get(), request, "/"), &ippDelete);
  ipp_attribute_t* state = response ? ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM) : nullptr;
  return state ? JobState(ippGetInteger(state, 0)) : JobState::Unknown;
}

// Held and Stopped jobs can still go on, so they do not count as finished; neither does Unknown.
bool jobFinished(JobState state) {
  return state == JobState::Canceled || state == JobState::Aborted || state == JobState::Completed;
}

}  // namespace zp
