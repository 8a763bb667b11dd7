/*
 * Parses language tags into a normal spelling, answers questions about them, and keeps the one
 * locale announced for the process. Locale::parse splits the tag, checks each part and joins the
 * parts again in their usual case, and the other methods rely on that spelling: they split at "-"
 * and compare scripts and languages exactly. The announced locale sits behind a mutex, and current
 * returns a copy of it.
 */
#include "platform/foundation/Locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <vector>

namespace foundation {
namespace {

constexpr std::array<std::string_view, 14> kRightToLeftLanguages = {
    "ar", "arc", "ckb", "dv", "fa", "he", "iw", "ks", "ps", "sd", "syr", "ug", "ur", "yi"};
constexpr std::array<std::string_view, 7> kRightToLeftScripts = {"Arab", "Hebr", "Thaa", "Syrc",
                                                                 "Nkoo", "Adlm", "Rohg"};

bool isAlpha(std::string_view text) {
  // The lambda takes unsigned char because std::isalpha is undefined for negative values other
  // than EOF. An empty text passes, so callers check the size as well.
  return std::ranges::all_of(text, [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool isAlphanumeric(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::vector<std::string> subtags(std::string_view tag) {
  // Starts with one empty part, so the result is never empty and front() is valid even for an
  // empty tag. Doubled or trailing separators leave empty parts, which parse rejects.
  std::vector<std::string> parts(1);
  for (char c : tag) {
    if (c == '-' || c == '_')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// Language lower case, script title case, region upper case, the rest lower case.
std::string cased(std::string subtag, std::size_t position) {
  std::ranges::transform(subtag, subtag.begin(),
                         [](unsigned char c) { return char(std::tolower(c)); });
  // The language stays lower case whatever its length; later subtags are cased by length, so
  // zh_hant_tw becomes zh-Hant-TW, and the digits of es-419 stay as they are.
  if (position == 0) return subtag;
  if (subtag.size() == 4 && isAlpha(subtag)) {
    subtag[0] = char(std::toupper(static_cast<unsigned char>(subtag[0])));
  } else if (subtag.size() == 2 && isAlpha(subtag)) {
    std::ranges::transform(subtag, subtag.begin(),
                           [](unsigned char c) { return char(std::toupper(c)); });
  }
  return subtag;
}

std::mutex mutex;
std::optional<Locale> announced;

}  // namespace

std::optional<Locale> Locale::parse(std::string_view tag) {
  const std::vector<std::string> parts = subtags(tag);
  const std::string& language = parts.front();
  if (language.size() < 2 || language.size() > 8 || !isAlpha(language)) return std::nullopt;
  std::string identifier;
  for (std::size_t index = 0; index < parts.size(); ++index) {
    const std::string& part = parts[index];
    if (part.empty() || part.size() > 8 || !isAlphanumeric(part)) return std::nullopt;
    if (index > 0) identifier += '-';
    identifier += cased(part, index);
  }
  return Locale(identifier);
}

Locale Locale::english() {
  return Locale("en");
}

std::string Locale::languageCode() const {
  // Without a "-", find gives npos and substr returns the whole identifier.
  return identifier_.substr(0, identifier_.find('-'));
}

bool Locale::isRightToLeft() const {
  const std::vector<std::string> parts = subtags(identifier_);
  // The first four-letter subtag after the language decides alone, even against the language:
  // az-Arab is right to left, ar-Latn is not.
  for (std::size_t index = 1; index < parts.size(); ++index)
    if (parts[index].size() == 4 && isAlpha(parts[index]))
      return std::ranges::find(kRightToLeftScripts, parts[index]) != kRightToLeftScripts.end();
  return std::ranges::find(kRightToLeftLanguages, parts.front()) != kRightToLeftLanguages.end();
}

namespace locale {

Locale current() {
  std::lock_guard lock(mutex);
  return announced.value_or(Locale::english());
}

void announce(const Locale& locale) {
  std::lock_guard lock(mutex);
  announced = locale;
}

}  // namespace locale
}  // namespace foundation
