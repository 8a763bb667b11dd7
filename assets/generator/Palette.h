#pragma once

#include "assets/generator/Color.h"

namespace tovel::assets {

// The colors of one picture: a wash from `deep` to `light`, shapes in `accent` and
// `highlight`.
struct Palette {
  Color deep;
  Color light;
  Color accent;
  Color highlight;
};

}  // namespace tovel::assets
