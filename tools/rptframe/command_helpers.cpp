/*
 * Fetches positional i as GBK text, from the file it names or directly; at() throws
 * std::out_of_range when it is absent.
 */
#include "tools/rptframe/commands.h"

namespace rpttool {

std::string inputText(const Invocation& call, size_t i) {
  return call.encoding.in(readInputFile(call.args.positionals().at(i)));
}

std::string argumentText(const Invocation& call, size_t i) { return call.encoding.in(call.args.positionals().at(i)); }

}  // namespace rpttool
