// asset_generator: draws every picture the widget views can ask for, as "<asset name>.png".

#include <exception>
#include <filesystem>
#include <iostream>

#include "assets/generator/BundledFont.h"
#include "assets/generator/Canvas.h"
#include "assets/generator/Catalogue.h"
#include "assets/generator/Options.h"

namespace {

constexpr const char* kLetteringFamily = "Inter";

void prepareDirectory(const std::filesystem::path& directory) {
  // Makes missing parent folders too, and accepts a folder that already exists.
  std::filesystem::create_directories(directory);
  if (!std::filesystem::is_directory(directory))
    throw std::runtime_error(directory.string() + " is not a folder");
}

void generate(const tovel::assets::Options& options) {
  // Before anything touches Pango: see BundledFont.
  const tovel::assets::BundledFont font(options.fontFile, kLetteringFamily);
  prepareDirectory(options.outputDirectory);
  // `font` outlives this loop, so the family stays available while the pictures are drawn. A
  // failure part way through leaves the pictures already written in place.
  for (const auto& artwork : tovel::assets::catalogue(font.family())) {
    tovel::assets::Canvas canvas(artwork.width, artwork.height);
    artwork.paint(canvas);
    canvas.writePng(options.outputDirectory / (artwork.name + ".png"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Skips the program's own name; the two pointers form the range that fills the vector of
    // strings.
    generate(tovel::assets::parseOptions({argv + 1, argv + argc}));
    return 0;
  } catch (const tovel::assets::UsageError& error) {
    // UsageError is itself a std::exception, so its handler must come first; otherwise a bad
    // command line would exit with 1 and no usage text.
    std::cerr << "asset_generator: " << error.what() << "\n" << tovel::assets::kUsage << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "asset_generator: " << error.what() << "\n";
    return 1;
  }
}
