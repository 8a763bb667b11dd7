/*
 * Turns a failed write or flush of standard output into a HostError worded from errno.
 */
#include "host/output/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/support/HostError.h"

namespace host {
namespace {

[[noreturn]] void outputLost() {
  throw HostError(std::string("cannot write the output: ") +
                  (errno ? std::strerror(errno) : "the write failed"));
}

}  // namespace

void printOut(std::string_view text) {
  // Keeps an older error from being named as the cause.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) outputLost();
  requireOutputWritten();
}

void requireOutputWritten() {
  // ferror stays set after an earlier failed write, so that loss is caught even when this flush
  // succeeds.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) outputLost();
}

}  // namespace host
