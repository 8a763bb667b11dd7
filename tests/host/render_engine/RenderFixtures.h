#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Node.h"
#include "samples/SampleAssets.h"

namespace tests {

// A node as an archive may hold it, for the trees that no view builds.
ui::Node node(ui::NodeKind kind, ui::Value::Object arguments = {},
              std::vector<ui::Node> children = {});

// The image chain the widgets use, built with the toolkit: Image, resizable and aspect fill
// without a ratio.
ui::Node filledImage(const std::string& name);

// Pictures of the proportions the widgets use, square small and wide large, under the names
// the views ask for; the technique background 8 is square in every family, and "square" is
// one more square picture.
std::vector<samples::SampleAssets::Picture> widgetPictures();

// A suite whose tests draw with widgetPictures(), made once for the suite.
class WidgetPicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { assets = new samples::SampleAssets(widgetPictures()); }
  static void TearDownTestSuite() {
    delete assets;
    assets = nullptr;
  }
  static inline const samples::SampleAssets* assets = nullptr;
};

}  // namespace tests
