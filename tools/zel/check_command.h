// The `zel check` command line: the options of `zel run` that decide how a
// script reads (--mode, --thread, --names, --var, --field, --encoding) and the files.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zeltool {

using FileReader = std::function<std::string(const std::string& path)>;

// Prints "FILE:LINE: finding" lines to stdout; returns 1 when anything was
// found, 0 when nothing was. Throws UsageError.
int runCheck(const std::vector<std::string>& args, const FileReader& read);

struct RunOptions;
struct Encoding;
struct CheckSettings;
// What zel check knows of a script from the options of a run: its mode,
// thread mode and the names the host registers.
CheckSettings checkSettingsFrom(const RunOptions& options, const Encoding& encoding);

extern const char* const kCheckUsage;

}  // namespace zeltool
