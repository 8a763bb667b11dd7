/*
 * Derives what a node's content sees from what the node itself sees. The outer environment is
 * copied and only the copy changed, so siblings are unaffected, and a node of another type passes
 * it on as it was.
 */
#include "host/render/ViewEnvironment.h"

namespace host::render {
namespace {

std::optional<std::string> textOf(const ui::Value& value) {
  if (const auto* text = value.as<std::string>()) return *text;
  return std::nullopt;
}

void writeKey(ViewEnvironment& environment, const ui::Node& node) {
  const ui::Value& key = node.argument("key");
  const ui::Value& value = node.argument("value");
  if (key.as<std::string>() == nullptr) return;
  if (*key.as<std::string>() == "font") {
    // A font without a custom name clears the outer name, whereas a missing or non-positive size
    // keeps the outer size.
    environment.fontName = textOf(value["custom"]);
    if (const auto* size = value["size"].as<double>(); size && *size > 0)
      environment.fontSize = *size;
  } else if (*key.as<std::string>() == "multilineTextAlignment") {
    if (auto alignment = textOf(value)) environment.multilineTextAlignment = *alignment;
  }
}

}  // namespace

ViewEnvironment environmentInside(const ViewEnvironment& outer, const ui::Node& node) {
  ViewEnvironment inner = outer;
  if (node.type == "_EnvironmentKeyWritingModifier") {
    writeKey(inner, node);
  } else if (node.type == "foregroundColor") {
    // Assigned even when no string is given, which returns the content to the primary color.
    inner.foregroundColor = textOf(node.argument("color"));
  } else if (node.type == "widgetAccentable") {
    const bool* accentable = node.argument("isAccentable").as<bool>();
    // A missing or non-boolean argument counts as true.
    inner.accentable = accentable == nullptr || *accentable;
  } else if (node.type == "widgetAccentedRenderingMode") {
    inner.accentedRenderingMode = textOf(node.argument("mode"));
  } else if (node.type == "resizable") {
    inner.resizable = true;
  }
  return inner;
}

}  // namespace host::render
