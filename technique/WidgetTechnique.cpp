/*
 * Converts a technique to and from a keyed record of four strings. Both directions address members
 * by CodingKeys, whose names come from one table, so what encode writes carries the names decode
 * asks for.
 */
#include "technique/WidgetTechnique.h"

#include <array>

namespace tovel {
namespace {

using Keys = WidgetTechnique::CodingKeys;

// The order must match CodingKeys::Case, because both lookups below cast between position and
// case: "color" stands at 2, the value of Case color. Reordering only one of the two would swap
// members without a compile error.
constexpr std::array<std::string_view, 4> kNames = {"id", "text", "color", "url"};

}  // namespace

std::optional<Keys> Keys::fromStringValue(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return Keys{static_cast<Case>(i)};
  return std::nullopt;
}

std::string_view Keys::stringValue() const {
  return kNames[std::size_t(value)];
}

WidgetTechnique WidgetTechnique::decode(const foundation::Decoder& decoder) {
  auto container = decoder.container<Keys>();
  // Separate statements keep the members' order of decoding, and so which error comes first.
  auto id = container.decode<std::string>({Keys::id});
  auto text = container.decode<std::string>({Keys::text});
  auto color = container.decode<std::string>({Keys::color});
  auto url = container.decode<std::string>({Keys::url});
  return {std::move(id), std::move(text), std::move(color), std::move(url)};
}

void WidgetTechnique::encode(foundation::Encoder& encoder) const {
  auto container = encoder.container<Keys>();
  container.encode(id, {Keys::id});
  container.encode(text, {Keys::text});
  container.encode(color, {Keys::color});
  container.encode(url, {Keys::url});
}

// Checked here so that a changed signature fails in this file.
static_assert(foundation::CodingKey<WidgetTechnique::CodingKeys>);
static_assert(foundation::DecodableRecord<WidgetTechnique>);
static_assert(foundation::EncodableRecord<WidgetTechnique>);

}  // namespace tovel
