#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovel {

// The closed catalogue of calming tools the calming-tool widget can show. A tool is a plain
// value: its raw value names it to the main app, and equality and hashing follow that raw value.
class Tools {
 public:
  enum Case : int {
    takeABreath,
    soundsOfNature,
    physiologicalSigh,
    joyRelease,
    groundInThePresent,
    findPeaceInSound,
    breathRetention,
    hypnotherapy,
    nonSleepDeepRest,
  };

  constexpr Tools(Case value) : value_(value) {}

  // Every tool in declaration order, takeABreath first.
  static const std::array<Tools, 9>& allCases();
  // The tool whose raw value equals `rawValue` exactly (case, spaces and all); none otherwise.
  static std::optional<Tools> fromRawValue(std::string_view rawValue);

  std::string_view rawValue() const;
  // The artwork asset: the base name, with "-L" for every size but the small one.
  std::string imageName(bool isSmall) const;
  // The link that opens the main app on this tool; the raw value goes in unescaped.
  std::string deepLink() const;
  constexpr Case value() const { return value_; }

  friend bool operator==(Tools, Tools) = default;

 private:
  Case value_;
};

}  // namespace tovel

template <>
struct std::hash<tovel::Tools> {
  std::size_t operator()(tovel::Tools tool) const noexcept {
    return std::hash<std::string_view>{}(tool.rawValue());
  }
};
