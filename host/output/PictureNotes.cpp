#include "host/output/PictureNotes.h"

#include <algorithm>

#include "terminal/Joined.h"

namespace host {
namespace {

// "cut short after 2 lines: "If I notice signs of anger, then I…"", in the words the
// picture shows.
std::string truncation(const render::DrawnText& text) {
  const std::size_t lines = text.lines.size();
  return "a text is cut short after " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
         ": \"" + terminal::joined(text.lines, " ") + "\"";
}

}  // namespace

PictureNotes notesOf(const std::vector<std::string>& warnings, const render::RenderResult& result) {
  PictureNotes notes;
  for (const auto& text : result.texts)
    if (text.truncated) notes.card.push_back(truncation(text));
  for (const auto& warning : warnings) {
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
