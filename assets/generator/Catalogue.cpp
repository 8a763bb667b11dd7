/*
 * Flattens three families of artwork into one list whose entries each carry a closure that paints
 * them. Nothing is drawn while the list is built.
 */
#include "assets/generator/Catalogue.h"

#include "assets/generator/CalmingToolArtwork.h"
#include "assets/generator/SosArtwork.h"
#include "assets/generator/TechniqueBackground.h"

namespace tovel::assets {

namespace {

// Every size but the small one asks for the artwork under its name followed by this.
constexpr const char* kLargeSuffix = "-L";

void addCalmingTools(std::vector<Artwork>& artworks, const std::string& fontFamily) {
  for (const CalmingToolArtwork& tool : calmingToolArtworks()) {
    // Captured by copy, because the closure outlives this call. One closure serves both sizes: the
    // painter picks its composition from the canvas, square at 510 by 510 and wide at 1092 by 510.
    auto paint = [tool, fontFamily](Canvas& canvas) { paintCalmingTool(canvas, tool, fontFamily); };
    artworks.push_back({tool.assetBaseName, kSmallWidth, kSmallHeight, paint});
    artworks.push_back({tool.assetBaseName + kLargeSuffix, kLargeWidth, kLargeHeight, paint});
  }
}

void addTechniqueBackgrounds(std::vector<Artwork>& artworks) {
  for (int number = 1; number <= kTechniqueBackgroundCount; ++number) {
    auto paint = [number](Canvas& canvas) { paintTechniqueBackground(canvas, number); };
    const std::string name = "technique-bg-" + std::to_string(number);
    artworks.push_back({name, kSmallWidth, kSmallHeight, paint});
    artworks.push_back({name + kLargeSuffix, kLargeWidth, kLargeHeight, paint});
  }
}

void addSosSets(std::vector<Artwork>& artworks, const std::string& fontFamily) {
  for (SosSet set : {SosSet::lettered, SosSet::plain}) {
    auto paint = [set, fontFamily](Canvas& canvas) { paintSosArtwork(canvas, set, fontFamily); };
    // The enumerator's integer value becomes part of the asset name, so renumbering SosSet renames
    // the pictures. Size is told by "s" or "l" here, not by the suffix.
    const std::string number = std::to_string(int(set));
    artworks.push_back({"sos-s-" + number, kSmallWidth, kSmallHeight, paint});
    artworks.push_back({"sos-l-" + number, kLargeWidth, kLargeHeight, paint});
  }
}

}  // namespace

std::vector<Artwork> catalogue(const std::string& fontFamily) {
  std::vector<Artwork> artworks;
  addCalmingTools(artworks, fontFamily);
  addTechniqueBackgrounds(artworks);
  addSosSets(artworks, fontFamily);
  return artworks;
}

}  // namespace tovel::assets
