#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "host/check/Rule.h"
#include "host/settings/PhoneSettings.h"

namespace host::check {

// Where a rule found what it found: in one picture (its settings whole), or in one answer (the
// settings it was asked with), drawn from one entry and from one of the check's texts.
struct Sighting {
  const Rule* rule = nullptr;
  PhoneSettings settings;
  bool picture = true;    // seen in a picture; else in the answer itself
  std::size_t entry = 0;  // of the answer, for a picture
  std::string text;       // the check's text the widget showed; empty for none of them
  Observation observation;
  // Which drawing of the run it was seen in, to draw its picture again; none in a report read
  // back.
  std::optional<std::size_t> drawing;

  friend bool operator==(const Sighting&, const Sighting&) = default;
};

}  // namespace host::check
