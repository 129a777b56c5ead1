// The texts of a rendered page's cells: numbers formatted by their option
// bits, long texts wrapped line by line and lines cut into pieces for
// justification.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/sys/export.h"

namespace rpt {

// A cell text after number formatting, and whether it turns red.
struct ZEL_EXPORT FormattedValue {
  std::string text;
  bool red = false;
};

// Formats text when it is a whole decimal number: a zero shown blank (one
// space) with opZeroBlank; otherwise rounded to the rounding decimals, made
// positive and red with opNegativeRed, and written with the display decimals,
// with thousands separators under opThousands. Any other text is unchanged.
ZEL_EXPORT FormattedValue formatCellNumber(const std::string& text, uint32_t options);

// Wraps text into lines no wider than `width` pixels in the canvas's font,
// byte by byte: a line breaks after the last space that follows a word or
// after the last double-byte character, whichever comes later; a run with
// neither is cut where it no longer fits. A line that ends a paragraph
// carries CR LF; an empty paragraph gives an empty line without it. Answers
// the height: the height of "A" times the number of lines.
ZEL_EXPORT int wrapText(zp::Canvas& canvas, std::string_view text, int width, std::vector<std::string>& lines);

// The pieces of a line for justification: runs of single-byte non-space
// characters, runs of spaces, and every double-byte character alone; no
// piece longer than 255 bytes.
ZEL_EXPORT std::vector<std::string_view> justifyPieces(std::string_view line);

}  // namespace rpt
