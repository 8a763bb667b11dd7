/*
 * Quotes words for a POSIX shell and joins them into one command line.
 */
#include "host/output/ShellWords.h"

#include <algorithm>

namespace host {
namespace {

bool plain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_./:=@%+,-").find(c) != std::string_view::npos;
}

}  // namespace

std::string shellQuoted(std::string_view word) {
  // An empty word must be quoted, or it would vanish from the command.
  if (!word.empty() && std::ranges::all_of(word, plain)) return std::string(word);
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one and
  // reopens them: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string shellCommand(const std::vector<std::string>& words) {
  std::string command;
  for (const auto& word : words) command += (command.empty() ? "" : " ") + shellQuoted(word);
  return command;
}

}  // namespace host
