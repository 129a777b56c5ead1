/*
 * Keeps one settings object for the process, built on first use.
 */
#include "platform/sys/format_settings.h"

namespace zp {

FormatSettings& formatSettings() {
  static FormatSettings settings;
  return settings;
}

void resetFormatSettings() { formatSettings() = FormatSettings{}; }

}  // namespace zp
