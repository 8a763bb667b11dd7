#pragma once

#include <optional>
#include <span>

#include "platform/foundation/Locale.h"
#include "platform/names/NameTable.h"
#include "platform/ui/Font.h"
#include "platform/ui/LayoutDirection.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/Value.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace ui {

// The environment values a modifier can write for its content, by the name of their key.
enum class EnvironmentKey { font, multilineTextAlignment };

inline constexpr names::NameEntry<EnvironmentKey> kEnvironmentKeyNames[] = {
    {EnvironmentKey::font, "font"},
    {EnvironmentKey::multilineTextAlignment, "multilineTextAlignment"},
};
static_assert(names::coversInOrder(kEnvironmentKeyNames, EnvironmentKey::multilineTextAlignment));
constexpr std::span<const names::NameEntry<EnvironmentKey>> nameTable(EnvironmentKey) {
  return kEnvironmentKeyNames;
}

// The values a subtree is built under. The host sets the widget family, the locale and its
// direction; modifiers write the others for their content.
struct EnvironmentValues {
  widgetkit::WidgetFamily widgetFamily = widgetkit::WidgetFamily::systemSmall;
  foundation::Locale locale = foundation::Locale::english();
  LayoutDirection layoutDirection = LayoutDirection::leftToRight;
  std::optional<Font> font;
  TextAlignment multilineTextAlignment = TextAlignment::leading;
};

// The environment of the body being built on this thread; the defaults when no body is being
// built.
const EnvironmentValues& currentEnvironment();

// Makes `environment` the current one while a body is built, and restores the enclosing one
// afterwards, so that nested bodies see their own environment.
class EnvironmentScope {
 public:
  explicit EnvironmentScope(const EnvironmentValues& environment);
  ~EnvironmentScope();
  EnvironmentScope(const EnvironmentScope&) = delete;
  EnvironmentScope& operator=(const EnvironmentScope&) = delete;

 private:
  const EnvironmentValues* enclosing_;
};

// A view's property bound to one environment value. It holds no value of its own: reading it
// yields the value of the environment in which the view's body is being built, so a view needs
// no family or font at construction.
template <typename T>
class Environment {
 public:
  explicit constexpr Environment(T EnvironmentValues::*keyPath) : keyPath_(keyPath) {}

  const T& wrappedValue() const { return currentEnvironment().*keyPath_; }

 private:
  T EnvironmentValues::*keyPath_;
};

// The key name and the archived value of an environment value a modifier writes. Only the
// values the views write have one; writing any other is a compile-time error.
Value::Object environmentArgument(std::optional<Font> EnvironmentValues::*keyPath,
                                  const std::optional<Font>& font);
Value::Object environmentArgument(TextAlignment EnvironmentValues::*keyPath,
                                  TextAlignment alignment);

}  // namespace ui
