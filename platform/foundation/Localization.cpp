/*
 * Looks up texts in a translation table that the process hands over, with a linear search in which
 * the first match wins. Before a table is set the span is empty, so localizedString returns the
 * key and language the development language.
 */
#include "platform/foundation/Localization.h"

#include <atomic>

namespace foundation::mainBundle {
namespace {

std::atomic<const Translation*> tableStart{nullptr};
std::atomic<std::size_t> tableSize{0};

std::optional<std::string_view> find(std::span<const Translation> table, std::string_view key,
                                     std::string_view language) {
  for (const Translation& translation : table)
    if (translation.key == key && translation.language == language) return translation.text;
  return std::nullopt;
}

bool hasLanguage(std::span<const Translation> table, std::string_view language) {
  for (const Translation& translation : table)
    if (translation.language == language) return true;
  return false;
}

std::span<const Translation> currentTable() {
  return {tableStart.load(), tableSize.load()};
}

}  // namespace

// Only the address and size are kept, so the table and the texts it views must outlive every
// lookup.
void setTranslations(std::span<const Translation> translations) {
  tableSize.store(translations.size());
  tableStart.store(translations.data());
}

std::string localizedString(std::string_view key, const Locale& locale) {
  const std::span<const Translation> table = currentTable();
  if (auto text = find(table, key, locale.identifier())) return std::string(*text);
  if (auto text = find(table, key, locale.languageCode())) return std::string(*text);
  return std::string(key);
}

std::string language(const Locale& locale) {
  const std::span<const Translation> table = currentTable();
  // One text in a language is enough here. With texts only in pt, pt-BR gives pt, though a key
  // that pt lacks still shows as itself.
  if (hasLanguage(table, locale.identifier())) return locale.identifier();
  if (hasLanguage(table, locale.languageCode())) return locale.languageCode();
  return std::string(kDevelopmentLanguage);
}

}  // namespace foundation::mainBundle
