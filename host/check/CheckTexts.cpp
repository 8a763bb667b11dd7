/*
 * Turns stored lists of techniques into the texts of a check. suiteTexts takes the list from the
 * user's suite and dataTexts from a file; both hand it to recordsOf, which decodes it and encodes
 * each record again as a list of its own. dataTexts passes a failure on as a UsageError with the
 * same message, as the file was named by an option.
 */
#include "host/check/CheckTexts.h"

#include <fstream>
#include <sstream>
#include <variant>

#include "host/check/TextLength.h"
#include "host/output/SuiteNotice.h"
#include "host/support/HostError.h"
#include "platform/foundation/DecodingError.h"
#include "platform/foundation/GroupsDirectory.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsError.h"
#include "technique/WidgetTechnique.h"

namespace host::check {
namespace {

namespace fs = std::filesystem;

// Encodes a vector of one rather than the bare record, so the result has the list shape that
// recordsOf itself decodes.
std::string listOf(const tovel::WidgetTechnique& technique) {
  return std::string(
      foundation::JSONEncoder().encode(std::vector<tovel::WidgetTechnique>{technique}).view());
}

// The record an error lies in, from the first step of its path.
std::string whereItFailed(const foundation::DecodingError& error) {
  // A path that starts with an index points into the list, counted from 0: index 2 is reported as
  // record 3. An empty path, or one that starts with anything else, means the value as a whole is
  // not a list.
  const auto& path = error.codingPath();
  if (path.empty() || !std::holds_alternative<std::size_t>(path.front()))
    return "is no list of techniques";
  return "cannot be read at record " + std::to_string(std::get<std::size_t>(path.front()) + 1);
}

// Each record named by `source` ("suite", "data"), its number counted from 1 and its length.
std::vector<CheckText> recordsOf(const foundation::Data& list, const std::string& source,
                                 const std::string& what) {
  std::vector<tovel::WidgetTechnique> techniques;
  try {
    // The list is decoded in one go, so a single bad record fails all of it and no texts are
    // returned.
    techniques = foundation::JSONDecoder().decode<std::vector<tovel::WidgetTechnique>>(list);
  } catch (const foundation::DecodingError& error) {
    throw HostError(what + " " + whereItFailed(error) + ": " + error.description());
  }
  std::vector<CheckText> texts;
  for (std::size_t index = 0; index < techniques.size(); ++index)
    texts.push_back({source + " record " + std::to_string(index + 1) + " (" +
                         std::to_string(characterCount(techniques[index].text)) + " characters)",
                     listOf(techniques[index])});
  return texts;
}

}  // namespace

std::vector<CheckText> suiteTexts(const std::optional<fs::path>& groups) {
  if (!groups) return {};
  const fs::path file = foundation::groupsDirectory::suiteFile(*groups, appGroupIdentifier());
  std::error_code error;
  // With an error_code the lookup does not throw; if it fails it returns false, which is treated
  // like a missing suite.
  if (!fs::exists(file, error)) return {};
  try {
    const auto suite = foundation::UserDefaults::openReadOnlyOrThrow(appGroupIdentifier(), *groups);
    const auto list = suite.data(tovel::kTechniqueDataKey);
    if (!list) return {};
    return recordsOf(*list, "suite", "the suite's " + std::string(tovel::kTechniqueDataKey));
  } catch (const foundation::UserDefaultsError& failure) {
    throw HostError("cannot read the suite " + file.string() + ": " + failure.what());
  }
}

std::vector<CheckText> dataTexts(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  // Inserting a stream buffer that yields no characters sets the fail bit, so an empty file is
  // also reported as unreadable.
  if (!in || !(bytes << in.rdbuf()) || in.bad())
    throw UsageError("--data: cannot read " + file.string());
  try {
    return recordsOf(foundation::Data(bytes.str()), "data", "--data " + file.string());
  } catch (const HostError& error) {
    throw UsageError(error.what());
  }
}

}  // namespace host::check
