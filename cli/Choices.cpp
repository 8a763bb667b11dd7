/*
 * Holds an option's names and aliases in two lists: a value from either is accepted and either can
 * supply the suggestion in a refusal, while the listing shows the aliases apart.
 */
#include "cli/Choices.h"

#include <algorithm>

#include "cli/Nearest.h"
#include "terminal/Excerpt.h"
#include "terminal/Joined.h"

namespace cli {

Choices::Choices(std::vector<std::string> names, std::vector<std::string> aliases)
    : names_(std::move(names)), aliases_(std::move(aliases)) {}

bool Choices::accepts(std::string_view text) const {
  return std::ranges::find(names_, text) != names_.end() ||
         std::ranges::find(aliases_, text) != aliases_.end();
}

std::string Choices::listed() const {
  std::string text = terminal::joined(names_, ", ");
  if (!aliases_.empty()) text += "; also " + terminal::joined(aliases_, ", ");
  return text;
}

std::string Choices::refusal(std::string_view text) const {
  std::vector<std::string> all = names_;
  all.insert(all.end(), aliases_.begin(), aliases_.end());
  std::string line = "no " + terminal::quoted(text);
  // The suggestion is left out when nearestName finds nothing; the full listing follows in both
  // cases.
  if (auto nearest = nearestName(text, all)) line += "; did you mean \"" + *nearest + "\"?";
  return line + " (one of " + listed() + ")";
}

}  // namespace cli
