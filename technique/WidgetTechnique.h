#pragma once

#include <string>

namespace tovel {

// One of the user's techniques as the main app hands it over. Only `text` and `url` are shown;
// `id` and `color` travel with the record untouched.
struct WidgetTechnique {
  std::string id;
  std::string text;
  std::string color;
  std::string url;

  static const WidgetTechnique previewData;
  static const WidgetTechnique loading;
};

inline const WidgetTechnique WidgetTechnique::previewData{
    "1", "If I notice signs of anger, then I take a conscious, deep breath.", "#CDF1FF",
    "tovel-technique-widget://1"};

inline const WidgetTechnique WidgetTechnique::loading{
    "2", "If I notice signs of anger, then I name 3 blue things around me.", "#CDF1FF",
    "tovel-technique-widget://2"};

}  // namespace tovel
