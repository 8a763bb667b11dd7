/*
 * Checks one argument of a view archive against its kind and returns it in canonical form.
 * canonicalArgument picks a helper by kind; the helper returns the value, rebuilt where it could
 * be written in several ways, or leaves through refuse, which throws ArchiveError. Inside a record
 * `where` is extended by the member's name, so the message points at the exact entry. Nothing is
 * kept between calls.
 */
#include "platform/ui/ArgumentKinds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/ui/Archive.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextAlignment.h"

namespace ui::schema {
namespace {

// Never returns, so callers can dereference a pointer right after testing it.
[[noreturn]] void refuse(const std::string& where, std::string_view expected) {
  throw ArchiveError("view archive: " + where + " is not " + std::string(expected));
}

// The result refers into `value` and lives only as long as it does.
const std::string& text(const Value& value, const std::string& where) {
  const auto* text = value.as<std::string>();
  if (!text) refuse(where, "a text");
  return *text;
}

// The numbers a view could mean: no drawing is larger than a few thousand points, so a
// larger length, ratio or font size is a damaged or hostile archive, as NaN and infinity are.
struct Range {
  double least;
  double most;
  std::string_view what;
};
// Both ends of a range are accepted. Lengths may be negative, a ratio must be above zero, and a
// font size of 0 passes.
constexpr Range kLength{-100'000, 100'000, "a length of at most 100000 points"};
constexpr Range kRatio{1e-4, 1e4, "a ratio between 0.0001 and 10000"};
constexpr Range kFontSize{0, 1000, "a font size between 0 and 1000 points"};

double number(const Value& value, const std::string& where, const Range& range) {
  const auto* number = value.as<double>();
  if (!number) refuse(where, "a number");
  // NaN compares false with both bounds, so the range tests alone would let it through; isfinite
  // has to be asked as well.
  if (!std::isfinite(*number) || *number < range.least || *number > range.most)
    refuse(where, range.what);
  return *number;
}

Value name(Kind kind, const Value& value, const std::string& where) {
  if (!isAllowedName(kind, text(value, where))) refuse(where, "one of the names it allows");
  return value;
}

// The members `names` of a record that has exactly those, in that order.
template <std::size_t N>
std::array<const Value*, N> exactMembers(const Value& value,
                                         const std::array<std::string_view, N>& names,
                                         const std::string& where) {
  const auto* object = value.as<Value::Object>();
  // The equal count together with finding every name rules out extra and repeated members:
  // {custom, custom} has two members but fails on "size".
  if (!object || object->size() != N) refuse(where, "a record of its members");
  std::array<const Value*, N> members{};
  for (std::size_t i = 0; i < N; ++i) {
    auto found = std::ranges::find(*object, names[i], &Value::Object::value_type::first);
    if (found == object->end()) refuse(where, "a record of its members");
    // Points into `value`, at the position of the name rather than of the member, so {size,
    // custom} comes back as custom, size.
    members[i] = &found->second;
  }
  return members;
}

Value edgeInsets(const Value& value, const std::string& where) {
  // Insets are a record by edge name, in the edges' order.
  static constexpr auto kEdges = [] {
    // Taken from the edge name table, so the record's order follows the one table.
    std::array<std::string_view, std::size(kEdgeNames)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kEdgeNames[i].name;
    return names;
  }();
  auto members = exactMembers(value, kEdges, where);
  Value::Object canonical;
  for (std::size_t i = 0; i < kEdges.size(); ++i)
    canonical.emplace_back(std::string(kEdges[i]),
                           number(*members[i], where + "." + std::string(kEdges[i]), kLength));
  return canonical;
}

Value edges(const Value& value, const std::string& where) {
  if (const auto* all = value.as<std::string>(); all && *all == "all") return value;
  const auto* list = value.as<Value::Array>();
  if (!list) refuse(where, "\"all\" or a list of edges");
  // Collecting into a set drops the order of the list, so a repeated edge must be refused here;
  // afterwards it could not be noticed.
  EdgeSet set{};
  for (const Value& entry : *list) {
    const std::string& edge = text(entry, where);
    const std::optional<Edge> parsed = names::parse<Edge>(edge);
    if (!parsed) refuse(where, "a list of edges");
    if (set.contains(*parsed)) refuse(where, "a list of distinct edges");
    set = set.with(*parsed);
  }
  // The set writes its edges top first: ["bottom", "top"] becomes ["top", "bottom"], a list of all
  // four becomes "all", and an empty list stays empty.
  return set.value();
}

Value font(const Value& value, const std::string& where) {
  static constexpr std::array<std::string_view, 2> kFont = {"custom", "size"};
  auto members = exactMembers(value, kFont, where);
  return Value::Object{{"custom", text(*members[0], where + ".custom")},
                       {"size", number(*members[1], where + ".size", kFontSize)}};
}

// The key decides the form: under the font key the value is null or a font record, otherwise it
// must be the name of a text alignment, and null is refused.
Value environmentValue(const Value& value, const Value& key, const std::string& where) {
  const auto* keyName = key.as<std::string>();
  if (keyName && names::parse<EnvironmentKey>(*keyName) == EnvironmentKey::font)
    return value.isNull() ? value : font(value, where);
  if (!names::parse<TextAlignment>(text(value, where))) refuse(where, "a text alignment");
  return value;
}

}  // namespace

Value canonicalArgument(Kind kind, const Value& value, const Value& key, const std::string& where) {
  // Without a default label, a compiler can warn when a new Kind has no case. The optional kinds
  // test for null before their helper, which would refuse it.
  switch (kind) {
    case Kind::text:
      return text(value, where);
    case Kind::null:
      if (!value.isNull()) refuse(where, "null");
      return value;
    case Kind::boolean:
      if (!value.as<bool>()) refuse(where, "a boolean");
      return value;
    case Kind::optionalNumber:  // the one optional number is an aspect ratio
      return value.isNull() ? value : Value(number(value, where, kRatio));
    case Kind::optionalText:
      return value.isNull() ? value : Value(text(value, where));
    case Kind::edgeInsets:
      return edgeInsets(value, where);
    case Kind::optionalEdgeInsets:
      return value.isNull() ? value : edgeInsets(value, where);
    case Kind::edges:
      return edges(value, where);
    case Kind::environmentValue:
      return environmentValue(value, key, where);
    case Kind::optionalColor:
    case Kind::accentedRenderingMode:
      return value.isNull() ? value : name(kind, value, where);
    case Kind::alignment:
    case Kind::resizingMode:
    case Kind::contentMode:
    case Kind::color:
    case Kind::environmentKey:
    case Kind::placement:
    case Kind::side:
      return name(kind, value, where);
  }
  // Reached only when `kind` matches no case above.
  refuse(where, "of a known kind");
}

}  // namespace ui::schema
