/*
 * Sorts a picture's warnings between its card and the page, and words the reason for a missing
 * entry.
 */
#include "host/output/PictureNotes.h"

#include <algorithm>

#include "terminal/Joined.h"

namespace host {
PictureNotes notesOf(const std::vector<std::string>& warnings, const render::RenderResult& result) {
  PictureNotes notes;
  for (const auto& warning : warnings) {
    // Matched by its whole text, so a warning goes to the page only when worded exactly as in
    // fontSubstitutions. Both lists keep the order of the warnings.
    const bool shared =
        std::ranges::find(result.fontSubstitutions, warning) != result.fontSubstitutions.end();
    (shared ? notes.page : notes.card).push_back(warning);
  }
  return notes;
}

std::string noEntryReason(EntryRequest request, const std::vector<std::string>& printed) {
  std::string reason = "the " + std::string(name(request)) + " has no entry to draw";
  if (!printed.empty()) reason += "; the extension printed: " + terminal::joined(printed, " / ");
  return reason;
}

}  // namespace host
