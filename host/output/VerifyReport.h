#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/render/PictureComparison.h"
#include "host/settings/PhoneSettings.h"
#include "platform/names/NameTable.h"

namespace host {

// What verify found for one picture of the set.
enum class VerifyOutcome { same, differs, missing, damaged, unrecorded, gone };

inline constexpr names::NameEntry<VerifyOutcome> kVerifyOutcomeNames[] = {
    {VerifyOutcome::same, "same"},
    {VerifyOutcome::differs, "differs"},
    {VerifyOutcome::missing, "missing"},        // in the manifest, but its file is not there
    {VerifyOutcome::damaged, "damaged"},        // its file is there, but no PNG that reads whole
    {VerifyOutcome::unrecorded, "unrecorded"},  // drawn now, not in the manifest
    {VerifyOutcome::gone, "gone"},              // in the manifest, no longer drawn
};
static_assert(names::coversInOrder(kVerifyOutcomeNames, VerifyOutcome::gone));
constexpr std::span<const names::NameEntry<VerifyOutcome>> nameTable(VerifyOutcome) {
  return kVerifyOutcomeNames;
}

struct VerifiedPicture {
  std::string file;  // the recorded picture, inside the folder
  PhoneSettings settings;
  VerifyOutcome outcome = VerifyOutcome::same;
  std::int64_t differingPixels = 0;
  int largestDifference = 0;
  std::string damage;  // why a damaged picture cannot be read
  // Inside the folder: the picture drawn now and the diff, where they were written.
  std::optional<std::string> actual;
  std::optional<std::string> diff;
  std::vector<std::string> warnings;  // what the picture drawn now was warned of
  // What its card says of the picture drawn now: where it is not what the phone would show.
  std::vector<std::string> notices;
  bool accepted = false;  // what was drawn now is the recorded picture from now on
};

// What the report says of the set as a whole.
struct VerifyReportPage {
  render::Tolerance tolerance;
  // The command line that accepts pictures of the set, shell-quoted, before their names.
  std::string acceptCommand;
  // Said once for the set, beneath it: the fonts that stood in for the bundle's.
  std::vector<std::string> footnotes;
};

// The report page: what differs first, each with expected, actual and diff side by side, the
// actual laid over the expected with a slider between them, what its card notices and the
// command that accepts it; then the pictures that are the same.
std::string verifyReportHTML(const std::vector<VerifiedPicture>& pictures,
                             const VerifyReportPage& page);

}  // namespace host
