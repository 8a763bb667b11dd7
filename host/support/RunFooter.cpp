/*
 * Gathers distinct lines under one mutex until take() empties the list; a line noted again after
 * that is kept anew.
 */
#include "host/support/RunFooter.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace host::footer {
namespace {

std::mutex mutex;
std::vector<std::string> lines;

}  // namespace

void note(const std::string& line) {
  std::lock_guard lock(mutex);
  if (std::ranges::find(lines, line) == lines.end()) lines.push_back(line);
}

std::vector<std::string> take() {
  std::lock_guard lock(mutex);
  return std::exchange(lines, {});
}

}  // namespace host::footer
