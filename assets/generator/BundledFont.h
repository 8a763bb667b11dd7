#pragma once

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string>

namespace tovel::assets {

// A private fontconfig configuration that knows one font file and nothing of the machine's
// fonts, made current so that every Pango font map made afterwards letters with that file only.
// The pictures therefore look the same whatever fonts the machine has installed.
class BundledFont {
 public:
  // Throws std::runtime_error when the file holds no font of `family`. Must run before anything
  // makes a Pango font map: a map made earlier has already loaded the machine's configuration.
  BundledFont(const std::filesystem::path& file, const std::string& family);
  // Also releases this thread's Pango font map and fontconfig's caches: the one BundledFont is
  // the last user of both.
  ~BundledFont();

  BundledFont(const BundledFont&) = delete;
  BundledFont& operator=(const BundledFont&) = delete;

  const std::string& family() const { return family_; }

 private:
  FcConfig* config_;
  std::string family_;
};

}  // namespace tovel::assets
