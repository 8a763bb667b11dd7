#pragma once

#include <string>
#include <vector>

namespace host::footer {

// The notices that hold for a whole run rather than for one picture or line, such as which font
// stood in for the one a view asked for: said once, after the command's own output, on standard
// error (host/front/main.cpp), so that a run of many pictures does not repeat them.

// Keeps `line` for the footer, once however often it is noted; from any thread.
void note(const std::string& line);
// The lines kept, in the order they were first noted; the footer is empty afterwards.
std::vector<std::string> take();

}  // namespace host::footer
