#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// A locale named by its BCP 47 tag ("de", "pt-BR", "zh-Hant-TW"), written in its usual case.
class Locale {
 public:
  // None for text that is no well-formed tag. "_" is taken for "-", as platforms write it.
  static std::optional<Locale> parse(std::string_view tag);
  static Locale english();

  const std::string& identifier() const { return identifier_; }
  std::string languageCode() const;
  // Whether the locale's script runs from right to left: its script subtag when it has one,
  // else the usual script of its language.
  bool isRightToLeft() const;

  friend bool operator==(const Locale&, const Locale&) = default;

 private:
  explicit Locale(std::string identifier) : identifier_(std::move(identifier)) {}
  std::string identifier_;
};

// The user's locale, as the host announced it at start-up; English when it announced none.
namespace locale {
Locale current();
void announce(const Locale& locale);
}  // namespace locale

}  // namespace foundation
