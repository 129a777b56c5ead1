// Pictures compared with reference PNGs under tests/<suite>/ref, within a
// tolerance for font rendering across library versions. Each picture is
// also written to the build's snapshots folder for a person to look at; with
// ZEL_UPDATE_REFERENCE set the references are rewritten instead.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gui/bitmap.h"
#include "platform/gui/png.h"

namespace reftest {

// Channels may differ this much (font hinting across library versions) ...
constexpr int kChannelTolerance = 48;
// ... in at most this share of the pixels.
constexpr double kDifferingShareTolerance = 0.01;

inline int channelDistance(zp::Color a, zp::Color b) {
  return std::max({std::abs(zp::redOf(a) - zp::redOf(b)), std::abs(zp::greenOf(a) - zp::greenOf(b)),
                   std::abs(zp::blueOf(a) - zp::blueOf(b))});
}

inline int differingPixels(const zp::Bitmap& a, const zp::Bitmap& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += channelDistance(a.pixel(x, y), b.pixel(x, y)) > kChannelTolerance;
  return differing;
}

inline void expectLikeReference(const zp::Bitmap& picture, const std::string& suite, const std::string& name) {
  const std::string outputDir = std::string(ZEL_BINARY_DIR) + "/snapshots/" + suite;
  std::filesystem::create_directories(outputDir);
  zp::savePng(picture, outputDir + "/" + name);
  const std::string reference = std::string(ZEL_SOURCE_DIR) + "/tests/" + suite + "/ref/" + name;
  if (std::getenv("ZEL_UPDATE_REFERENCE")) {
    std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
    zp::savePng(picture, reference);
  }
  const zp::Bitmap expected = zp::loadPng(reference);
  ASSERT_EQ(picture.width(), expected.width()) << name;
  ASSERT_EQ(picture.height(), expected.height()) << name;
  EXPECT_LE(differingPixels(picture, expected), kDifferingShareTolerance * picture.width() * picture.height())
      << "compare " << outputDir << "/" << name << " with " << reference;
}

}  // namespace reftest
