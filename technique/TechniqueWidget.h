#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Toolkit.h"
#include "platform/widgetkit_core/WidgetFamily.h"
#include "technique/WidgetTechnique.h"

namespace tovel {

// The technique widget: one numbered background picture edge to edge, the technique's text in
// white over it, and the technique's own link as the tap target.
class TechniqueWidget : public ui::ViewModifiers<TechniqueWidget> {
 public:
  TechniqueWidget(WidgetTechnique technique, std::int64_t backgroundIndex)
      : technique(std::move(technique)), backgroundIndex(backgroundIndex) {}

  widgetkit::WidgetFamily widgetFamily() const { return _widgetFamily.wrappedValue(); }
  ui::SomeView body() const;

  ui::Environment<widgetkit::WidgetFamily> _widgetFamily{&ui::EnvironmentValues::widgetFamily};
  WidgetTechnique technique;
  std::int64_t backgroundIndex;

 private:
  bool isSmall() const;
  // "technique-bg-" and the index as it is, never clamped, "-L" outside the small family.
  std::string pictureName() const;
  double fontSize() const;
};

}  // namespace tovel
