/*
 * Works out the settings a node's content is drawn with, from the request at the root and from
 * each enclosing node below it. The root environment takes its values from the request, and each
 * step inward copies the outer one and changes what the node's schema role names. The outer
 * environment is never written to, so a change reaches only what is derived from the copy.
 */
#include "host/render_engine/ViewEnvironment.h"

#include "host/render/RenderRequest.h"
#include "platform/ui/Environment.h"
#include "platform/ui/NodeSchema.h"

namespace host::render::engine {
namespace {

std::optional<std::string> textOf(const ui::Value& value) {
  if (const auto* text = value.as<std::string>()) return *text;
  return std::nullopt;
}

void writeKey(ViewEnvironment& environment, const ui::Node& node) {
  const ui::Value& key = node.argument("key");
  const ui::Value& value = node.argument("value");
  const auto* keyName = key.as<std::string>();
  const auto written = keyName ? names::parse<ui::EnvironmentKey>(*keyName) : std::nullopt;
  // A key that is no string or names no known key leaves the inherited values as they are.
  if (!written) return;
  switch (*written) {
    case ui::EnvironmentKey::font:
      // A font value without a custom name clears the inherited one, and text then falls back to
      // "sans-serif".
      environment.fontName = textOf(value["custom"]);
      // A missing or non-positive size keeps the inherited size, which is already scaled; with a
      // fontScale of 1.5, a size of 20 becomes 30.
      if (const auto* size = value["size"].as<double>(); size && *size > 0)
        environment.fontSize = *size * environment.fontScale;
      break;
    case ui::EnvironmentKey::multilineTextAlignment:
      if (const auto* text = value.as<std::string>())
        if (auto alignment = names::parse<ui::TextAlignment>(*text))
          environment.multilineTextAlignment = *alignment;
      break;
  }
}

}  // namespace

ViewEnvironment rootEnvironment(const RenderRequest& request) {
  ViewEnvironment environment;
  environment.layoutDirection = request.settings.layoutDirection();
  environment.fontScale = ui::bodySize(request.settings.textSize) / ui::kDefaultBodySize;
  environment.fontSize = ui::bodySize(request.settings.textSize);
  return environment;
}

ViewEnvironment environmentInside(const ViewEnvironment& outer, const ui::Node& node) {
  using ui::schema::EnvironmentRole;
  ViewEnvironment inner = outer;
  switch (ui::schema::nodeType(node.kind).environment) {
    case EnvironmentRole::none:
      break;
    case EnvironmentRole::keyedValue:
      writeKey(inner, node);
      break;
    case EnvironmentRole::foregroundColor:
      inner.foregroundColor = node.namedArgument<ui::Color::Name>("color");
      break;
    case EnvironmentRole::accentGroup: {
      const bool* accentable = node.argument("isAccentable").as<bool>();
      // Only an explicit false turns this off, even inside an accentable group.
      inner.accentable = accentable == nullptr || *accentable;
      break;
    }
    case EnvironmentRole::accentedRenderingMode:
      inner.accentedRenderingMode = node.namedArgument<ui::WidgetAccentedRenderingMode>("mode");
      break;
    case EnvironmentRole::resizable:
      // No role sets this back to false, so it holds for everything further in.
      inner.resizable = true;
      break;
  }
  return inner;
}

}  // namespace host::render::engine
