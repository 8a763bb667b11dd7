#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/check/Severity.h"
#include "host/extension/ExtensionClient.h"
#include "host/render/RenderRequest.h"
#include "host/settings/PhoneSettings.h"

namespace host::check {

// What one of the phone's rules is called and how bad breaking it is. The id is stable: CI
// configurations and merged reports name rules by it.
struct Rule {
  std::string_view id;
  Severity severity;
  std::string_view title;        // "Text cut short"
  std::string_view explanation;  // what a user sees when it is broken, one sentence
};

// What a rule found in one picture or one answer: a line that says what, and how bad it is,
// for picking the worst of many (greater is worse).
struct Observation {
  std::string detail;
  double badness = 0;

  friend bool operator==(const Observation&, const Observation&) = default;
};

// One drawn picture as a rule looks at it.
struct CheckedPicture {
  const PhoneSettings& settings;
  const render::RenderResult& result;
};

// One answer of the extension as a rule looks at it: the settings it was asked with.
struct CheckedAnswer {
  const PhoneSettings& asked;
  const EntriesResponse& response;
};

// A rule that looks at pictures, and one that looks at answers.
struct PictureRule {
  Rule rule;
  std::optional<Observation> (*observe)(const CheckedPicture& picture);
};
struct AnswerRule {
  Rule rule;
  std::optional<Observation> (*observe)(const CheckedAnswer& answer);
};

}  // namespace host::check
