// PNG files of bitmaps: snapshots a person can look at, and reference pictures for tests.
#pragma once

#include <string>

#include "platform/gui/bitmap.h"
#include "platform/gui/image_file_error.h"
#include "platform/sys/export.h"

namespace zp {

// Throws ImageFileError when the file cannot be written.
ZEL_EXPORT void savePng(const Bitmap& bitmap, const std::string& path);
// Throws ImageFileError when the file is missing or is not a PNG.
ZEL_EXPORT Bitmap loadPng(const std::string& path);

}  // namespace zp
