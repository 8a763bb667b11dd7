#pragma once

#include <string>

namespace widgetkit {

// A text the host shows in its widget gallery, named by its localisation key. No translation
// tables ship, so the key is also the text shown.
struct LocalizedStringKey {
  std::string key;

  explicit LocalizedStringKey(std::string key) : key(std::move(key)) {}
  const std::string& text() const { return key; }

  friend bool operator==(const LocalizedStringKey&, const LocalizedStringKey&) = default;
};

}  // namespace widgetkit
