// The four stock icons of message boxes, 32 x 32, drawn by us: error (a red
// disc with a white cross), question (a speech bubble with a blue question
// mark), warning (a yellow triangle with an exclamation mark) and
// information (a speech bubble with a blue "i"). Each is a transparent bitmap.
#pragma once

#include <cstdint>

#include "platform/gui/bitmap.h"
#include "platform/sys/export.h"

namespace zp {

enum class StockIcon : uint8_t { Error, Question, Warning, Information };

constexpr int stockIconSide = 32;

// Drawn once, at first use; safe to call from any thread.
ZEL_EXPORT const Bitmap& stockIcon(StockIcon icon);

}  // namespace zp
