#pragma once

#include <string>

#include "assets/generator/Canvas.h"

namespace tovel::assets {

// The two SOS sets: set 1 carries the "SOS" lettering, set 2 a heart in its place.
enum class SosSet { lettered = 1, plain = 2 };

void paintSosArtwork(Canvas& canvas, SosSet set, const std::string& fontFamily);

}  // namespace tovel::assets
