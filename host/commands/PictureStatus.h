#pragma once

#include <string>
#include <vector>

#include "host/plan/PlanRunner.h"

namespace host {

// What a picture's card says beside it wherever it is not what the phone shows as the widget
// meant it: what the extension printed while it answered (a technique list that did not decode
// says so there), each text cut short, and what the entry and the drawing were warned of but
// the fonts that stood in, which a page says once for all its pictures (fontNotices).
std::vector<std::string> cardNotices(const DrawnPicture& drawn);
// The faces that stood in for the ones the picture asked for, one line each.
std::vector<std::string> fontNotices(const DrawnPicture& drawn);

}  // namespace host
