// Pictures compared with reference PNGs within a tolerance for font rendering
// across library versions. Each picture is also kept in the build for a person
// to look at; with ZEL_UPDATE_REFERENCE set the references are rewritten first.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gui/bitmap.h"
#include "platform/gui/png.h"

namespace reftest {

struct Tolerance {
  // Channels may differ this much (font hinting across library versions) ...
  int channel = 48;
  // ... in at most this share of the pixels.
  double differingShare = 0.01;
};

inline bool updatingReferences() { return std::getenv("ZEL_UPDATE_REFERENCE") != nullptr; }

inline std::string referenceDirOf(const std::string& suite) {
  return std::string(ZEL_SOURCE_DIR) + "/tests/" + suite + "/ref";
}

inline int channelDistance(zp::Color a, zp::Color b) {
  return std::max({std::abs(zp::redOf(a) - zp::redOf(b)), std::abs(zp::greenOf(a) - zp::greenOf(b)),
                   std::abs(zp::blueOf(a) - zp::blueOf(b))});
}

inline int differingPixels(const zp::Bitmap& a, const zp::Bitmap& b, int channelTolerance) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += channelDistance(a.pixel(x, y), b.pixel(x, y)) > channelTolerance;
  return differing;
}

// Compares with the reference file as it stands; `what` names the picture in failures.
inline void expectLikeReferenceFile(const zp::Bitmap& picture, const std::string& reference, const std::string& what,
                                    Tolerance tolerance = {}) {
  const zp::Bitmap expected = zp::loadPng(reference);
  ASSERT_EQ(picture.width(), expected.width()) << what;
  ASSERT_EQ(picture.height(), expected.height()) << what;
  EXPECT_LE(differingPixels(picture, expected, tolerance.channel),
            tolerance.differingShare * picture.width() * picture.height())
      << what << ": compare with " << reference;
}

// Keeps the picture as outputDir/name, rewrites referenceDir/name when asked, then compares.
inline void expectLikeReference(const zp::Bitmap& picture, const std::string& referenceDir, const std::string& outputDir,
                                const std::string& name, Tolerance tolerance = {}) {
  std::filesystem::create_directories(outputDir);
  zp::savePng(picture, outputDir + "/" + name);
  const std::string reference = referenceDir + "/" + name;
  if (updatingReferences()) {
    std::filesystem::create_directories(referenceDir);
    zp::savePng(picture, reference);
  }
  expectLikeReferenceFile(picture, reference, outputDir + "/" + name, tolerance);
}

// The references of tests/<suite>/ref, the pictures kept in the build's snapshots/<suite>.
inline void expectLikeReference(const zp::Bitmap& picture, const std::string& suite, const std::string& name,
                                Tolerance tolerance = {}) {
  expectLikeReference(picture, referenceDirOf(suite), std::string(ZEL_BINARY_DIR) + "/snapshots/" + suite, name,
                      tolerance);
}

}  // namespace reftest
