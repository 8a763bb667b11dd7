#pragma once

#include <cstdio>
#include <string>

namespace host {

// One line, escaped for the terminal, written at once and whole whichever thread writes it,
// beneath the progress line if one shows: on standard output (a HostError when it cannot be
// written), or on `stream`, standard error, which has nowhere to report its own failure.
void say(const std::string& line);
void sayOn(std::FILE* stream, const std::string& line);

}  // namespace host
