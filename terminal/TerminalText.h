#pragma once

#include <string>
#include <string_view>

namespace terminal {

// `text` as a terminal may show it: every control character (terminal/ControlCharacter.h: C0,
// DEL, C1, the bidirectional ones) written as an escape (\n, \t, \r, \x1b, \u009b, \u202e)
// and every byte that begins no UTF-8 sequence as \xNN, so that no stored text or extension
// output can drive the terminal or reorder what it shows. For human-readable output; JSON
// escapes the same characters its own way (platform/foundation/JSONWriter.h).
std::string terminalSafe(std::string_view text);

// The same for an output of several lines: its line feeds stay line feeds.
std::string terminalLines(std::string_view text);

}  // namespace terminal
