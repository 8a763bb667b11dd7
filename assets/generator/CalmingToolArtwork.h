#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/generator/Canvas.h"
#include "assets/generator/Lettering.h"
#include "assets/generator/Motifs.h"
#include "assets/generator/Palette.h"

namespace tovel::assets {

// The artwork of one calming tool: its asset base name, the lettering and the look.
struct CalmingToolArtwork {
  std::string assetBaseName;
  std::string title;
  std::string subtitle;  // empty: none
  Palette palette;
  Motif motif;
};

// The nine tools, in catalogue order.
const std::vector<CalmingToolArtwork>& calmingToolArtworks();

// Draws `artwork` on `canvas`: a square canvas gets the lettering above the motif, a wide one
// beside it.
void paintCalmingTool(Canvas& canvas, const CalmingToolArtwork& artwork,
                      const std::string& fontFamily);

// The picture under the lettering: the backdrop and the motif.
void paintCalmingToolScenery(Canvas& canvas, const CalmingToolArtwork& artwork);

// The title and the subtitle as laid out for `canvas`, each with the top-left corner it is
// drawn at.
struct PlacedText {
  TextBlock text;
  double x;
  double y;
};
struct CalmingToolLettering {
  PlacedText title;
  std::optional<PlacedText> subtitle;
};
CalmingToolLettering calmingToolLettering(const Canvas& canvas, const CalmingToolArtwork& artwork,
                                          const std::string& fontFamily);

}  // namespace tovel::assets
