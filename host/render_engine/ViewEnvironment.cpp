#include "host/render_engine/ViewEnvironment.h"

#include "host/render/RenderRequest.h"
#include "platform/ui/Environment.h"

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
  if (!written) return;
  switch (*written) {
    case ui::EnvironmentKey::font:
      environment.fontName = textOf(value["custom"]);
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
  ViewEnvironment inner = outer;
  switch (node.kind) {
    case ui::NodeKind::environmentKeyWritingModifier:
      writeKey(inner, node);
      break;
    case ui::NodeKind::foregroundColor:
      inner.foregroundColor = node.namedArgument<ui::Color::Name>("color");
      break;
    case ui::NodeKind::widgetAccentable: {
      const bool* accentable = node.argument("isAccentable").as<bool>();
      inner.accentable = accentable == nullptr || *accentable;
      break;
    }
    case ui::NodeKind::widgetAccentedRenderingMode:
      inner.accentedRenderingMode = node.namedArgument<ui::WidgetAccentedRenderingMode>("mode");
      break;
    case ui::NodeKind::resizable:
      inner.resizable = true;
      break;
    default:
      break;
  }
  return inner;
}

}  // namespace host::render::engine
