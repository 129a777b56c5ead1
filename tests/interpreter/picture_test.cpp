// JPG: a picture in a blob field of a report dataset becomes a JPEG file.
#include "tests/interpreter/script_runner.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/data/memory_dataset.h"
#include "platform/gui/jpeg.h"

namespace {

std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zp::Bitmap picture(40, 30);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) picture.scanLine(y)[x] = 0x0000FF | static_cast<zp::PixelWord>(x * 6) << 8;
    }
    const std::vector<uint8_t> jpeg = zp::encodeJpeg(picture);
    ds_.addField("PHOTO", zp::FieldType::Blob);
    ds_.addField("NOTE", zp::FieldType::String);
    ds_.appendRecord({zp::Variant::bytes(jpeg), zp::Variant::string("x")});
    ds_.appendRecord({zp::Variant::null(), zp::Variant::null()});
    ds_.open();
    ds_.first();
    y_.RptDataSet = &ds_;
    y_.DsFlags = zel::kUseRptDataSet;
    y_.ZelAddDbField("PHOTO", "PHOTO", -1);
    y_.ZelAddDbField("NOTE", "NOTE", -1);
  }

  zp::MemoryDataset ds_;
  zel::TYacc y_{2};
};

TEST_F(PictureTest, WritesATemporaryJpegOfTheSameSize) {
  zeltest::Outcome o = zeltest::runOn(y_, "JPG(\"PHOTO\")");
  ASSERT_EQ(o.ret, 0) << o.text;
  EXPECT_NE(o.text.find("jpg"), std::string::npos);
  const zp::Bitmap back = zp::decodeJpeg(readAll(o.text));
  EXPECT_EQ(back.width(), 40);
  EXPECT_EQ(back.height(), 30);
  unlink(o.text.c_str());
}

TEST_F(PictureTest, NoPictureIsError133) {
  EXPECT_EQ(zeltest::runOn(y_, "JPG(\"NOTE\")").kind, 133);   // not a blob
  EXPECT_EQ(zeltest::runOn(y_, "JPG(\"NONE\")").kind, 133);   // not registered
  ds_.next();
  zeltest::Outcome empty = zeltest::runOn(y_, "JPG(\"PHOTO\")");
  EXPECT_EQ(empty.kind, 133);
  EXPECT_EQ(empty.text, "第1行，打开图片数据失败！");
  zel::TYacc plain(0);
  plain.ZelAddDbField("PHOTO", "PHOTO", -1);
  EXPECT_EQ(zeltest::runOn(plain, "JPG(\"PHOTO\")").kind, 133);  // only in mode 2
  EXPECT_EQ(zeltest::runOn(plain, "s = \"\"\ns = NULL\nISNULL(JPG(s))").text, "TRUE");
}

}  // namespace
