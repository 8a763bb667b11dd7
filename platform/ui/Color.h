/*
 * Defines a closed set of colors: the constructor is private, so other code copies one of the
 * three constants. The name table links each enumerator to the text written into nodes.
 */
#pragma once

#include <span>
#include <string_view>

#include "platform/names/NameTable.h"
#include "platform/ui/ViewModifiers.h"

namespace ui {

// A color, as a view that fills the space it is offered, and as the color of other views.
class Color : public ViewModifiers<Color> {
 public:
  enum class Name { clear, white, black };

  static const Color clear;
  static const Color white;
  static const Color black;

  std::string_view name() const;
  Node makeNode(const EnvironmentValues& environment) const;

  friend bool operator==(const Color& a, const Color& b) { return a.name_ == b.name_; }

 private:
  explicit constexpr Color(Name name) : name_(name) {}
  Name name_;
};

inline constexpr names::NameEntry<Color::Name> kColorNames[] = {
    {Color::Name::clear, "clear"},
    {Color::Name::white, "white"},
    {Color::Name::black, "black"},
};
// Names the last enumerator, so a color added after black has to be entered here too.
static_assert(names::coversInOrder(kColorNames, Color::Name::black));
constexpr std::span<const names::NameEntry<Color::Name>> nameTable(Color::Name) {
  return kColorNames;
}

// Defined after the class because Color is still incomplete inside its own body.
inline const Color Color::clear{Color::Name::clear};
inline const Color Color::white{Color::Name::white};
inline const Color Color::black{Color::Name::black};

}  // namespace ui
