/*
 * Decodes the stored technique data into the widget's own record type and sums up the result in
 * one line. Failures leave through refuse, which throws, so a returned line means that the whole
 * list decoded, an empty one included.
 */
#include "tools/TechniqueCheck.h"

#include "cli/Failure.h"
#include "platform/foundation/JSONDecoder.h"
#include "technique/WidgetTechnique.h"
#include "tools/ValueText.h"

namespace tools {
namespace {

const std::string kKey(tovel::kTechniqueDataKey);

// The key is put in front of the reason, so a reason begins with a space or a colon.
[[noreturn]] void refuse(const std::string& reason) {
  throw cli::Failure(cli::ExitStatus::failure, kKey + reason);
}

// The record an error lies in: the first step of its path, when that is an array index.
std::string whereItFailed(const foundation::DecodingError& error) {
  // A path of index 2 and then a field gives "the record at index 2", counted from zero.
  const auto& path = error.codingPath();
  if (path.empty() || !std::holds_alternative<std::size_t>(path.front()))
    return " is not a list of techniques";
  return ": the record at index " + std::to_string(std::get<std::size_t>(path.front())) +
         " cannot be read";
}

}  // namespace

std::string checkTechniques(const foundation::UserDefaults& suite) {
  auto value = suite.object(kKey);
  if (!value) refuse(" is absent: the widget shows no technique");
  // This points into value, which has to outlive the decoding below.
  const auto* data = std::get_if<foundation::Data>(&*value);
  if (!data)
    refuse(" is of type " + std::string(typeName(*value)) +
           ", not data: the extension reads no techniques from it");
  std::vector<tovel::WidgetTechnique> techniques;
  try {
    techniques = foundation::JSONDecoder().decode<std::vector<tovel::WidgetTechnique>>(*data);
  } catch (const foundation::DecodingError& error) {
    refuse(whereItFailed(error) + ": " + error.description());
  }
  if (techniques.empty()) return kKey + " holds an empty list: the widget shows no technique";
  return kKey + " holds " + std::to_string(techniques.size()) +
         (techniques.size() == 1 ? " technique" : " techniques") +
         ", each readable as the widget reads it";
}

}  // namespace tools
