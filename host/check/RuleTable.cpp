/*
 * Keeps the check's rules in two fixed lists, one for pictures and one for answers, and hands them
 * out as spans over static storage, so callers may hold on to them. The lists differ in what their
 * functions look at, so allRules flattens both to plain Rule pointers, and ruleNamed searches that
 * flat list by id.
 */
#include "host/check/RuleTable.h"

#include <algorithm>
#include <array>

#include "host/check/ClippedText.h"
#include "host/check/EarlyReload.h"
#include "host/check/LargeImage.h"
#include "host/check/MalformedTapURL.h"
#include "host/check/MemoryLimit.h"
#include "host/check/MissingGlyph.h"
#include "host/check/MissingTapURL.h"
#include "host/check/NoContainerBackground.h"
#include "host/check/SlowRequest.h"
#include "host/check/TextContrast.h"
#include "host/check/TruncatedText.h"
#include "host/check/Undrawable.h"

namespace host::check {
namespace {

const std::array<const PictureRule*, 8> kPictureRules = {
    &kTruncatedText, &kClippedText,           &kTextContrast,  &kMissingGlyph,
    &kLargeImage,    &kNoContainerBackground, &kMissingTapURL, &kMalformedTapURL};
const std::array<const AnswerRule*, 3> kAnswerRules = {&kEarlyReload, &kSlowRequest, &kMemoryLimit};

// The size follows the two lists, 8 + 3 + 1 = 12; the extra slot is for kUndrawable, which has no
// function to call and so stands in neither list.
std::array<const Rule*, kPictureRules.size() + kAnswerRules.size() + 1> listed() {
  std::array<const Rule*, kPictureRules.size() + kAnswerRules.size() + 1> rules{};
  std::size_t at = 0;
  for (const PictureRule* rule : kPictureRules) rules[at++] = &rule->rule;
  for (const AnswerRule* rule : kAnswerRules) rules[at++] = &rule->rule;
  rules[at] = &kUndrawable;
  return rules;
}

}  // namespace

std::span<const PictureRule* const> pictureRules() {
  return kPictureRules;
}

std::span<const AnswerRule* const> answerRules() {
  return kAnswerRules;
}

std::span<const Rule* const> allRules() {
  // Static because the returned span only points into the array.
  static const auto rules = listed();
  return rules;
}

const Rule* ruleNamed(std::string_view id) {
  const auto rules = allRules();
  const auto found = std::ranges::find(rules, id, &Rule::id);
  return found == rules.end() ? nullptr : *found;
}

}  // namespace host::check
