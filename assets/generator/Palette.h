#pragma once

#include "assets/generator/Colour.h"

namespace tovel::assets {

// The colours of one picture: a wash from `deep` to `light`, shapes in `accent` and
// `highlight`.
struct Palette {
  Colour deep;
  Colour light;
  Colour accent;
  Colour highlight;
};

}  // namespace tovel::assets
