#include "host/check/ClippedText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace host::check {
namespace {

// Rounding in layout moves a line by a fraction of a point; past this it is cut.
constexpr double kTolerance = 0.5;

// How far `line` reaches out of `widget`, in points, and which edge it crosses most.
std::pair<double, const char*> pastEdges(const Rect& line, const Size& widget) {
  const std::pair<double, const char*> edges[] = {{-line.x, "left edge"},
                                                  {line.maxX() - widget.width, "right edge"},
                                                  {-line.y, "top edge"},
                                                  {line.maxY() - widget.height, "bottom edge"}};
  return *std::ranges::max_element(edges, {}, &std::pair<double, const char*>::first);
}

// How far the corners of `line` reach past the widget's rounded corners, in points.
double pastCorners(const Rect& line, const Size& widget, double radius) {
  double worst = 0;
  for (const double x : {line.x, line.maxX()})
    for (const double y : {line.y, line.maxY()}) {
      const double centreX = std::clamp(x, radius, widget.width - radius);
      const double centreY = std::clamp(y, radius, widget.height - radius);
      worst = std::max(worst, std::hypot(x - centreX, y - centreY) - radius);
    }
  return worst;
}

std::optional<Observation> observe(const CheckedPicture& picture) {
  const std::optional<Size> widget = picture.settings.device.widgetSize(picture.settings.family);
  if (!widget) return std::nullopt;
  std::optional<Observation> worst;
  for (const render::DrawnText& text : picture.result.texts)
    for (const Rect& line : text.lineFrames) {
      const auto [past, edge] = pastEdges(line, *widget);
      const double cornered = pastCorners(line, *widget, picture.settings.device.cornerRadius);
      const double reach = std::max(past, cornered);
      if (reach <= kTolerance || (worst && worst->badness >= reach)) continue;
      const std::string where =
          past >= cornered ? std::string("past the widget's ") + edge : "into a rounded corner";
      worst = Observation{
          "a line reaches " + std::to_string(int(std::ceil(reach))) + " points " + where, reach};
    }
  return worst;
}

}  // namespace

const PictureRule kClippedText{
    {"text-clipped", Severity::error, "Text cut off at the widget's edge",
     "Part of a line lies outside the widget's rounded shape, where the phone cuts it off."},
    &observe};

}  // namespace host::check
