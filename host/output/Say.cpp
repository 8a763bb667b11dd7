/*
 * Writes one escaped line with its newline in a single call while the progress line is away;
 * standard output goes through printOut, which throws on failure.
 */
#include "host/output/Say.h"

#include "host/output/Progress.h"
#include "host/output/StandardOutput.h"
#include "terminal/TerminalText.h"

namespace host {

void sayOn(std::FILE* stream, const std::string& line) {
  const std::string safe = terminal::terminalSafe(line) + "\n";
  besideProgress([&] {
    if (stream == stdout) return printOut(safe);
    std::fwrite(safe.data(), 1, safe.size(), stream);
    std::fflush(stream);
  });
}

void say(const std::string& line) {
  sayOn(stdout, line);
}

}  // namespace host
