#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/View.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace tests {

// Views built as the host builds them: under a widget family, on an announced OS. The newest OS
// is announced again after each test, so no test sees another's.
class DrawnViewTest : public ::testing::Test {
 protected:
  void TearDown() override { foundation::processInfo::announceOperatingSystemVersion({18, 0, 0}); }

  template <ui::View V>
  static ui::Node drawn(const V& view, widgetkit::WidgetFamily family,
                        foundation::OperatingSystemVersion os = {18, 0, 0}) {
    foundation::processInfo::announceOperatingSystemVersion(os);
    ui::EnvironmentValues environment;
    environment.widgetFamily = family;
    return ui::resolve(view, environment);
  }

  // A golden tree that several families share, each "{name}" in it replaced by the value a
  // family gives it: the families of a view differ in little more than their pictures' names.
  static std::string filledIn(
      std::string tree,
      std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    for (const auto& [name, value] : values) {
      const std::string placeholder = "{" + std::string(name) + "}";
      for (auto at = tree.find(placeholder); at != std::string::npos;
           at = tree.find(placeholder, at + value.size()))
        tree.replace(at, placeholder.size(), value);
    }
    return tree;
  }
};

}  // namespace tests
