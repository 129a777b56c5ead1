// JPG: a picture in a blob field of a report dataset becomes a JPEG file.
#include "tests/interpreter/script_runner.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fstream>
#include <iterator>

#include "platform/data/memory_dataset.h"
#include "platform/gui/jpeg.h"

namespace {

// Binary mode keeps the bytes unchanged; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zp::Bitmap picture(40, 30);
    for (int y = 0; y < 30; ++y) {
      // The second byte rises by 6 per column and reaches 234 at column 39, so it never spills
      // into the next byte.
      for (int x = 0; x < 40; ++x) picture.scanLine(y)[x] = 0x0000FF | static_cast<zp::PixelWord>(x * 6) << 8;
    }
    const std::vector<uint8_t> jpeg = zp::encodeJpeg(picture);
    ds_.addField("PHOTO", zp::FieldType::Blob);
    ds_.addField("NOTE", zp::FieldType::String);
    ds_.appendRecord({zp::Variant::bytes(jpeg), zp::Variant::string("x")});
    // The second record has no picture; NoPictureIsError133 moves to it for the empty case.
    ds_.appendRecord({zp::Variant::null(), zp::Variant::null()});
    ds_.open();
    // JPG reads the current record, so the cursor is set on the one with the picture before any
    // script runs.
    ds_.first();
    y_.RptDataSet = &ds_;
    y_.DsFlags = zel::kUseRptDataSet;
    y_.ZelAddDbField("PHOTO", "PHOTO", -1);
    y_.ZelAddDbField("NOTE", "NOTE", -1);
  }

  // Declared before y_, which keeps a pointer to it, so that it is destroyed after y_.
  zp::MemoryDataset ds_;
  zel::TYacc y_{2};
};

TEST_F(PictureTest, WritesATemporaryJpegOfTheSameSize) {
  zeltest::Outcome o = zeltest::runOn(y_, "JPG(\"PHOTO\")");
  ASSERT_EQ(o.ret, 0) << o.text;
  EXPECT_NE(o.text.find("jpg"), std::string::npos);
  // The result text is the path of the written file. Only the size is compared, since JPEG does
  // not keep exact pixels.
  const zp::Bitmap back = zp::decodeJpeg(readAll(o.text));
  EXPECT_EQ(back.width(), 40);
  EXPECT_EQ(back.height(), 30);
  unlink(o.text.c_str());
}

TEST_F(PictureTest, NoPictureIsError133) {
  // On failure the kind carries the error number.
  EXPECT_EQ(zeltest::runOn(y_, "JPG(\"NOTE\")").kind, 133);   // not a blob
  EXPECT_EQ(zeltest::runOn(y_, "JPG(\"NONE\")").kind, 133);   // not registered
  ds_.next();
  zeltest::Outcome empty = zeltest::runOn(y_, "JPG(\"PHOTO\")");
  EXPECT_EQ(empty.kind, 133);
  EXPECT_EQ(empty.text, "第1行，打开图片数据失败！");
  zel::TYacc plain(0);
  plain.ZelAddDbField("PHOTO", "PHOTO", -1);
  EXPECT_EQ(zeltest::runOn(plain, "JPG(\"PHOTO\")").kind, 133);  // only in mode 2
  // A null field name gives null before the mode matters, so even this interpreter reports no
  // error.
  EXPECT_EQ(zeltest::runOn(plain, "s = \"\"\ns = NULL\nISNULL(JPG(s))").text, "TRUE");
}

// Another user swaps every new temporary file for a symlink to a file of
// ours the moment it appears, in a shared folder without the sticky bit: the
// picture must still go into the file that was created, never through the
// symlink.
TEST(PictureFile, ASwappedTemporaryFileIsNotFollowed) {
  // mkdtemp writes the final name into this array, so it cannot be a string literal.
  char folderPattern[] = "/tmp/zel_shared_XXXXXX";
  const std::string folder = mkdtemp(folderPattern);
  chmod(folder.c_str(), 0777);
  // This resolves to a sibling of the folder, outside the watch and untouched by remove_all, which
  // is why it is unlinked separately at the end.
  const std::string victim = folder + "/../" + folder.substr(5) + ".victim";
  std::ofstream(victim) << "keep me";
  const char* previousTmp = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer from getenv; later the pointer serves only as
  // a null test.
  const std::string restoreTmp = previousTmp ? previousTmp : "";
  setenv("TMPDIR", folder.c_str(), 1);

  // Non-blocking reads let the thread notice the stop flag even when no file appears.
  int watch = inotify_init1(IN_NONBLOCK);
  // The watch is set before the thread and the scripts start, so no creation is missed.
  inotify_add_watch(watch, folder.c_str(), IN_CREATE);
  std::atomic<bool> stop{false};
  std::thread attacker([&] {
    alignas(inotify_event) char buffer[4096];
    while (!stop) {
      ssize_t n = read(watch, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        auto* event = reinterpret_cast<inotify_event*>(buffer + at);
        const std::string name = event->len ? event->name : "";
        if (name.starts_with("jpg")) {
          const std::string path = folder + "/" + name;
          unlink(path.c_str());
          symlink(victim.c_str(), path.c_str());
        }
        // Events vary in length: a fixed header, then len bytes of name.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  });

  zp::Bitmap picture(1600, 1200);  // decoding it takes long enough for the swap
  for (int y = 0; y < 1200; ++y) {
    for (int x = 0; x < 1600; ++x) picture.scanLine(y)[x] = static_cast<zp::PixelWord>((x * 7) ^ (y * 13));
  }
  zp::MemoryDataset ds;
  ds.addField("PHOTO", zp::FieldType::Blob);
  ds.appendRecord({zp::Variant::bytes(zp::encodeJpeg(picture))});
  ds.open();
  zel::TYacc y(2);
  y.RptDataSet = &ds;
  y.DsFlags = zel::kUseRptDataSet;
  y.ZelAddDbField("PHOTO", "PHOTO", -1);
  // The swap depends on timing, so it gets three chances. The script's own result is ignored; only
  // the victim's content counts.
  for (int attempt = 0; attempt < 3; ++attempt) {
    zeltest::runOn(y, "JPG(\"PHOTO\")");
    std::ifstream in(victim);
    const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(kept == "keep me") << "the other user's symlink was followed: " << kept.size() << " bytes written";
  }
  stop = true;
  // The thread must end before the descriptor it reads is closed.
  attacker.join();
  close(watch);
  if (previousTmp) setenv("TMPDIR", restoreTmp.c_str(), 1);
  else unsetenv("TMPDIR");
  std::filesystem::remove_all(folder);
  unlink(victim.c_str());
}

}  // namespace
