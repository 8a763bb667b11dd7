/*
 * Tracks the environment of the body being built, one pointer per thread, and writes environment
 * values as key and value arguments. Scopes form a stack through their saved pointers, so they
 * must end in reverse order of creation.
 */
#include "platform/ui/Environment.h"

namespace ui {
namespace {

thread_local const EnvironmentValues* current = nullptr;

}  // namespace

const EnvironmentValues& currentEnvironment() {
  static const EnvironmentValues kDefaults;
  return current ? *current : kDefaults;
}

EnvironmentScope::EnvironmentScope(const EnvironmentValues& environment) : enclosing_(current) {
  // Only the address is kept, so the environment must outlive the scope.
  current = &environment;
}

EnvironmentScope::~EnvironmentScope() {
  current = enclosing_;
}

// Each value type has one key, so the key path needs no inspection.
Value::Object environmentArgument(std::optional<Font> EnvironmentValues::*,
                                  const std::optional<Font>& font) {
  return {{"key", std::string(names::name(EnvironmentKey::font))},
          {"value", font ? font->value() : Value()}};
}

Value::Object environmentArgument(TextAlignment EnvironmentValues::*, TextAlignment alignment) {
  return {{"key", std::string(names::name(EnvironmentKey::multilineTextAlignment))},
          {"value", std::string(names::name(alignment))}};
}

}  // namespace ui
