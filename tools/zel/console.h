// The zel tool's standard output, error and input, through C stdio: a run
// starts without setting up the C++ streams and their locale, which would
// cost a tenth of an empty run. Buffering is stdio's own (output line by
// line on a terminal, in blocks into a pipe; errors at once), and an error
// first flushes the output, as the C++ streams do.
#pragma once

#include <string>
#include <string_view>

namespace zeltool {

void writeOut(std::string_view text);
void writeErr(std::string_view text);
// The same, each text followed by a line end.
void writeOutLine(std::string_view text);
void writeErrLine(std::string_view text);
void flushOut();

// All of standard input, up to its end; the end-of-file mark is cleared so
// that a terminal can be read again.
std::string readStandardInput();

}  // namespace zeltool
