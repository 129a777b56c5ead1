#include "tools/zel/console.h"

#include <cstdio>

namespace zeltool {

namespace {

void writeTo(std::FILE* file, std::string_view text) { std::fwrite(text.data(), 1, text.size(), file); }

}  // namespace

void writeOut(std::string_view text) { writeTo(stdout, text); }
// What was written to the output comes out before any error that follows it.
void writeErr(std::string_view text) {
  std::fflush(stdout);
  writeTo(stderr, text);
}

void writeOutLine(std::string_view text) {
  writeOut(text);
  std::fputc('\n', stdout);
}

void writeErrLine(std::string_view text) {
  // One write for the line, so that it is not torn by another writer.
  std::string line(text);
  line.push_back('\n');
  writeErr(line);
}

void flushOut() { std::fflush(stdout); }

std::string readStandardInput() {
  std::string text;
  char buffer[1 << 14];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) text.append(buffer, n);
  std::clearerr(stdin);
  return text;
}

}  // namespace zeltool
