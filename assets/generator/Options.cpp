/*
 * Walks the arguments as name and value pairs, storing each value in an Options, and throws
 * UsageError at the first pair it cannot take. Names left out are noticed after the walk.
 */
#include "assets/generator/Options.h"

namespace tovel::assets {

Options parseOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& name = arguments[index];
    std::filesystem::path* target = name == "--font"  ? &options.fontFile
                                    : name == "--out" ? &options.outputDirectory
                                                      : nullptr;
    if (target == nullptr) throw UsageError("unknown argument " + name);
    if (index + 1 == arguments.size() || arguments[index + 1].empty())
      throw UsageError(name + " needs a value");
    // An empty path means "not given yet", so the refusal of empty values above keeps this test
    // reliable.
    if (!target->empty()) throw UsageError(name + " given twice");
    *target = arguments[++index];
  }
  if (options.fontFile.empty()) throw UsageError("--font is missing");
  if (options.outputDirectory.empty()) throw UsageError("--out is missing");
  return options;
}

}  // namespace tovel::assets
