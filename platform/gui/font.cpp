/*
 * Converts font sizes between points and the stored pixel height, rounding so that a whole point
 * size survives the round trip.
 */
#include "platform/gui/font.h"

#include <cmath>

namespace zp {
namespace {

constexpr const char* classicDialogFace = "MS Sans Serif";
constexpr int classicDialogPoints = 8;

int pointsToHeight(int points) {
  // 8 points: 8 * 96 / 72 = 10.67, kept as -11; size() gets 8.25 back, so 8.
  return -int(std::lround(double(points) * screenPixelsPerInch / pointsPerInch));
}

}  // namespace

Font::Font() : name_(classicDialogFace), height_(pointsToHeight(classicDialogPoints)) {}

Font::Font(std::string name, int height, uint8_t styles)
    : name_(std::move(name)), height_(height) {
  setStyles(styles);
}

int Font::size() const {
  return -int(std::lround(double(height_) * pointsPerInch / screenPixelsPerInch));
}

void Font::setSize(int points) { height_ = pointsToHeight(points); }

}  // namespace zp
