#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"

namespace tovel {

// One of the user's techniques as the main app hands it over. Only `text` and `url` are shown;
// `id` and `color` travel with the record untouched.
struct WidgetTechnique {
  std::string id;
  std::string text;
  std::string color;
  std::string url;

  // The member names of the record's JSON form.
  struct CodingKeys {
    enum Case { id, text, color, url };
    Case value;

    static std::optional<CodingKeys> fromStringValue(std::string_view name);
    static std::optional<CodingKeys> fromIntValue(int) { return std::nullopt; }
    std::string_view stringValue() const;
    std::optional<int> intValue() const { return std::nullopt; }

    friend bool operator==(CodingKeys, CodingKeys) = default;
  };

  // All four members are required strings; the first that is missing or of another kind
  // fails the record.
  static WidgetTechnique decode(const foundation::Decoder& decoder);
  void encode(foundation::Encoder& encoder) const;

  static const WidgetTechnique previewData;
  static const WidgetTechnique loading;
};

// The key under which the main app stores the list of records in the shared suite.
inline constexpr std::string_view kTechniqueDataKey = "TechniqueData";

// What precedes the decoding error's description when a stored list of records fails.
inline constexpr std::string_view kDecodeFailurePrefix = "Failed to decode available objects: ";

inline const WidgetTechnique WidgetTechnique::previewData{
    "1", "If I notice signs of anger, then I take a conscious, deep breath.", "#CDF1FF",
    "tovel-technique-widget://1"};

inline const WidgetTechnique WidgetTechnique::loading{
    "2", "If I notice signs of anger, then I name 3 blue things around me.", "#CDF1FF",
    "tovel-technique-widget://2"};

}  // namespace tovel

template <>
struct std::hash<tovel::WidgetTechnique::CodingKeys> {
  std::size_t operator()(tovel::WidgetTechnique::CodingKeys key) const noexcept {
    return std::hash<int>()(key.value);
  }
};
