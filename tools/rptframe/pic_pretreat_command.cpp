// rptframe pic-pretreat FORMAT [--which N | --selected] [-o1 PNG] [-o2 PNG] [-o PNG]
#include "platform/gui/image_file_error.h"
#include "platform/gui/png.h"
#include "rptframe/layout/pic_pretreatment.h"
#include "tools/rptframe/commands.h"
#include "tools/rptframe/format_file.h"

namespace rpttool {

namespace {

// The mask runPicPretreat uses when --which is absent, so a call with neither --which nor
// --selected asks for both streams.
constexpr uint8_t kBothStreams = rpt::kFirstStream | rpt::kSecondStream;

// A null pointer and an empty holder come out alike: Width 0, Height 0 and empty true. The null
// test stands first, so empty() is never called on a null pointer.
void writeHolder(JsonWriter& json, const rpt::ImageHolder* holder) {
  bool empty = !holder || holder->empty();
  json.beginObject();
  json.key("Width").integer(empty ? 0 : holder->width()).key("Height").integer(empty ? 0 : holder->height());
  json.key("empty").boolean(empty);
  json.endObject();
}

// Writes the holder's picture to the PNG file an option names; an empty holder writes nothing.
void savePicture(const Invocation& call, std::string_view option, const rpt::ImageHolder* holder) {
  std::optional<std::string> path = call.args.value(option);
  if (path && holder && !holder->empty()) zp::savePng(holder->toBitmap(), *path);
}

// Gives null for a SelPic outside PicImages: with three pictures, 2 gives the last one, while 3
// and -1 give null. The entry found may be null as well, so callers must test the result, as
// savePicture does.
const rpt::ImageHolder* selectedHolder(const rpt::TFEditDataRec& f) {
  return f.SelPic >= 0 && size_t(f.SelPic) < f.PicImages.size() ? f.PicImages[size_t(f.SelPic)] : nullptr;
}

}  // namespace

Outcome runPicPretreat(const Invocation& call) {
  if (call.args.has("which") && call.args.has("selected")) throw UsageError("give --which or --selected, not both");
  std::optional<std::string> whichText = call.args.value("which");
  // Kept in 32 bits until the range check has passed; narrowed to uint8_t at once, 256 would wrap
  // to 0 and be taken as a valid mask.
  int32_t which = whichText ? parseIntegerArgument(*whichText, "--which") : kBothStreams;
  if (which < 0 || which > 255) throw UsageError("--which must lie in 0 ... 255");
  auto file = readFormatFile(call.args.positionals().at(0), call.encoding);
  rpt::TFEditDataRec& f = file->format;
  std::optional<std::string> error;
  // An image file error from the pretreatment or from a save ends this block, so later pictures
  // are not written. It becomes the outcome's error, and the JSON below still describes the
  // holders as they stand by then.
  try {
    if (call.args.has("selected")) {
      rpt::PicPretreatment(f);
    } else {
      rpt::PicPretreatment(uint8_t(which), f);
    }
    savePicture(call, "o1", f.PicImage1);
    savePicture(call, "o2", f.PicImage2);
    savePicture(call, "o", selectedHolder(f));
  } catch (const zp::ImageFileError& failure) {
    error = call.encoding.out(failure.what());
  }
  return objectOutcome(std::move(error), [&](JsonWriter& json) {
    json.key("PicImage1");
    writeHolder(json, f.PicImage1);
    json.key("PicImage2");
    writeHolder(json, f.PicImage2);
    json.key("PicImages").beginArray();
    for (const rpt::ImageHolder* holder : rpt::counted(f.PicImages, f.PicCount)) writeHolder(json, holder);
    json.endArray();
  });
}

}  // namespace rpttool
