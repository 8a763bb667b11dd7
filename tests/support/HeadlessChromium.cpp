/*
 * Builds the browser's flag list, with the caller's folder as its profile.
 */
#include "tests/support/HeadlessChromium.h"

#include <unistd.h>

namespace tests {

std::vector<std::string> headlessChromiumFlags(const std::filesystem::path& profile) {
  std::vector<std::string> flags = {"--headless",
                                    "--disable-gpu",
                                    "--no-first-run",
                                    "--disable-background-networking",
                                    "--disable-component-update",
                                    "--disable-sync",
                                    "--user-data-dir=" + profile.string()};
  // The effective user counts, so a test run through sudo drops the sandbox and one run by an
  // ordinary user keeps it.
  if (::geteuid() == 0) flags.emplace_back("--no-sandbox");
  return flags;
}

}  // namespace tests
