#pragma once

#include <string>

#include "platform/foundation/Localization.h"

namespace widgetkit {

// A text the host shows in its widget gallery, named by its localisation key: the bundle's
// translation for the user's locale, the key itself where there is none.
struct LocalizedStringKey {
  std::string key;

  explicit LocalizedStringKey(std::string key) : key(std::move(key)) {}
  std::string text() const {
    return foundation::mainBundle::localizedString(key, foundation::locale::current());
  }

  friend bool operator==(const LocalizedStringKey&, const LocalizedStringKey&) = default;
};

}  // namespace widgetkit
