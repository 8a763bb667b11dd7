/*
 * Works out, in points, where the nodes of a widget's view go, by two recursive steps. Measuring
 * answers what size a node takes when offered a proposal; placing gives a node its rectangle and
 * builds the frame tree, measuring again wherever a child has to be aligned. Both steps derive the
 * node's environment from the one outside it, so both must be given the same outer environment.
 * The entry point picks the widget's size, takes off the margins and places the root in what is
 * left.
 */
#include "host/render/Layout.h"

#include <algorithm>
#include <set>

#include "host/render/BundleFont.h"

namespace host::render {
namespace {

// Nodes that only change what their content sees, laid out as their content.
const std::set<std::string, std::less<>> kTransparentTypes = {"AnyView",
                                                              "_ConditionalContent",
                                                              "foregroundColor",
                                                              "widgetAccentable",
                                                              "widgetAccentedRenderingMode",
                                                              "_EnvironmentKeyWritingModifier",
                                                              "widgetURL",
                                                              "resizable"};

// Nodes whose first child is their content and their second one drawn with it.
const std::set<std::string, std::less<>> kPairedTypes = {"_OverlayModifier", "_BackgroundModifier",
                                                         "containerBackground", "_ClipEffect"};

// A missing argument and one that is not a string both give the fallback.
std::string textArgument(const ui::Node& node, std::string_view key, std::string fallback) {
  const auto* text = node.argument(key).as<std::string>();
  return text ? *text : fallback;
}

// Guards the direct indexing of children: a node with too few throws here instead of being read
// past its end.
void requireChildren(const ui::Node& node, std::size_t count) {
  if (node.children.size() < count)
    throw RenderError("a " + node.type + " node needs " + std::to_string(count) +
                      (count == 1 ? " child" : " children"));
}

// A missing edge, or one that holds no double, counts as 0, and so does a negative amount: padding
// never grows the space offered to the child.
double insetArgument(const ui::Value& insets, std::string_view edge) {
  const auto* amount = insets[edge].as<double>();
  return amount ? std::max(0.0, *amount) : 0.0;
}

// The amounts are chosen first, then filtered by edge. Without insets every edge starts at
// kDefaultPadding; with them, an edge they leave out is 0. A list of edges then zeroes those it
// does not name, so edges of just "top" and no insets give the default at the top and 0 elsewhere,
// and an empty list gives no padding.
EdgeInsets paddingOf(const ui::Node& node) {
  const ui::Value& insets = node.argument("insets");
  EdgeInsets amounts{kDefaultPadding, kDefaultPadding, kDefaultPadding, kDefaultPadding};
  if (!insets.isNull())
    amounts = {insetArgument(insets, "top"), insetArgument(insets, "leading"),
               insetArgument(insets, "bottom"), insetArgument(insets, "trailing")};
  const ui::Value& edges = node.argument("edges");
  const auto* list = edges.as<ui::Value::Array>();
  if (list == nullptr) return amounts;  // "all"
  const auto listed = [&](const char* edge) {
    return std::ranges::find(*list, ui::Value(edge)) != list->end();
  };
  return {listed("top") ? amounts.top : 0, listed("leading") ? amounts.leading : 0,
          listed("bottom") ? amounts.bottom : 0, listed("trailing") ? amounts.trailing : 0};
}

// The size of `ratio` that covers (fill) or fits inside (fit) `proposal`.
Size fitted(double ratio, const Size& proposal, bool fill) {
  // With ratio 2 and a proposal of 100 by 100, the full width needs a height of 50, which is too
  // short to cover. Fill therefore takes the height and gives 200 by 100, while fit takes the
  // width and gives 100 by 50.
  const bool widthLeads = (proposal.width / ratio >= proposal.height) == fill;
  if (widthLeads) return {proposal.width, proposal.width / ratio};
  return {proposal.height * ratio, proposal.height};
}

class Layouter {
 public:
  Layouter(const Typography& typography, AssetImages& images, double scale, Rect bounds)
      : typography_(typography), images_(images), scale_(scale), bounds_(bounds) {}

  // Takes the environment outside the node and applies the node's own change itself; passing one
  // already derived from this node would apply that change twice.
  Size measure(const ui::Node& node, const Size& proposal, const ViewEnvironment& outer) {
    const ViewEnvironment environment = environmentInside(outer, node);
    if (kTransparentTypes.contains(node.type)) {
      requireChildren(node, 1);
      return measure(node.children[0], proposal, environment);
    }
    if (kPairedTypes.contains(node.type)) {
      requireChildren(node, 2);
      // Only the content decides the size; the second child never makes the node larger.
      return measure(node.children[0], proposal, environment);
    }
    if (node.type == "ZStack") return measureStack(node, proposal, environment);
    if (node.type == "_PaddingLayout") {
      requireChildren(node, 1);
      const EdgeInsets insets = paddingOf(node);
      // The child is offered what the insets leave, and the insets are added back to its answer.
      return grown(measure(node.children[0], shrunk(proposal, insets), environment), insets);
    }
    if (node.type == "_AspectRatioLayout") {
      requireChildren(node, 1);
      return measure(node.children[0], aspectProposal(node, proposal), environment);
    }
    if (node.type == "Image") return measureImage(node, proposal, environment);
    if (node.type == "Text")
      return typography_.measure(textArgument(node, "verbatim", ""), environment, scale_, proposal);
    if (node.type == "Color" || node.type == "Rectangle") return proposal;
    // A measured node of an unknown type ends the whole layout here, rather than leaving a gap in
    // the picture.
    throw RenderError("cannot lay out a node of type \"" + node.type + "\"");
  }

  // Takes the rectangle as decided and does not question it. Child frames are added in the order
  // of the node's children, so a paired node has its content first and its second child after it,
  // even where that one lies behind.
  Frame place(const ui::Node& node, const Rect& rect, const ViewEnvironment& outer) {
    const ViewEnvironment environment = environmentInside(outer, node);
    Frame frame{node.type, rect, {}};
    if (node.type == "ZStack") {
      const std::string alignment = textArgument(node, "alignment", "center");
      for (const ui::Node& child : node.children)
        frame.children.push_back(placeAligned(child, rect, alignment, environment));
    } else if (node.type == "_PaddingLayout") {
      frame.children.push_back(place(node.children[0], inset(rect, paddingOf(node)), environment));
    } else if (node.type == "_AspectRatioLayout") {
      // The child is measured anew against the final rectangle, which may differ from the size
      // proposed earlier. With fill the result can be larger than the rectangle, and centering
      // then lets it reach over both sides.
      const Size size = measure(node.children[0], aspectProposal(node, rect.size()), environment);
      frame.children.push_back(place(node.children[0], aligned(size, rect, "center"), environment));
    } else if (kPairedTypes.contains(node.type)) {
      frame.children.push_back(place(node.children[0], rect, environment));
      frame.children.push_back(placeSecond(node, rect, environment));
    } else if (!node.children.empty()) {
      frame.children.push_back(place(node.children[0], rect, environment));
    }
    return frame;
  }

  // Measures and places with the same environment, the one outside the node, so the size found is
  // the size the node is placed with.
  Frame placeAligned(const ui::Node& node, const Rect& container, const std::string& alignment,
                     const ViewEnvironment& environment) {
    const Size size = measure(node, container.size(), environment);
    return place(node, aligned(size, container, alignment), environment);
  }

 private:
  Size measureStack(const ui::Node& node, const Size& proposal,
                    const ViewEnvironment& environment) {
    // The widest and the tallest child may be different ones: children of 40 by 10 and 20 by 30
    // make a stack of 40 by 30. A stack without children has no size.
    Size size;
    for (const ui::Node& child : node.children) {
      const Size childSize = measure(child, proposal, environment);
      size = {std::max(size.width, childSize.width), std::max(size.height, childSize.height)};
    }
    return size;
  }

  Size measureImage(const ui::Node& node, const Size& proposal,
                    const ViewEnvironment& environment) {
    // A resizable image takes all it is offered. Otherwise its pixels are divided by the device's
    // scale, so 120 pixels at scale 3 are 40 points; an image without a pixel size takes no room.
    if (environment.resizable) return proposal;
    const auto pixels = images_.pixelSize(textArgument(node, "name", ""));
    if (!pixels) return {};
    return {pixels->width / scale_, pixels->height / scale_};
  }

  // The overlay and the background are offered their content's size; the container
  // background covers the whole widget, margins and all.
  Frame placeSecond(const ui::Node& node, const Rect& contentRect,
                    const ViewEnvironment& environment) {
    // The clip shape gets exactly the content's rectangle, without being measured or aligned.
    if (node.type == "_ClipEffect") return place(node.children[1], contentRect, environment);
    const Rect container = node.type == "containerBackground" ? bounds_ : contentRect;
    return placeAligned(node.children[1], container, textArgument(node, "alignment", "center"),
                        environment);
  }

  // A missing, zero or negative ratio falls back to the image's own. When there is none either,
  // the proposal passes unchanged. Any content mode other than "fill" is treated as fit.
  Size aspectProposal(const ui::Node& node, const Size& proposal) {
    const auto* given = node.argument("aspectRatio").as<double>();
    const std::optional<double> ratio =
        given && *given > 0 ? std::optional(*given) : idealRatio(node.children[0]);
    if (!ratio) return proposal;
    return fitted(*ratio, proposal, textArgument(node, "contentMode", "fill") == "fill");
  }

  // The proportions an image would have at its own size.
  std::optional<double> idealRatio(const ui::Node& node) {
    if (node.type == "Image") {
      const auto pixels = images_.pixelSize(textArgument(node, "name", ""));
      // An empty image has no proportions; a zero here would end up as a divisor in the ratio or
      // in fitted().
      if (!pixels || pixels->width <= 0 || pixels->height <= 0) return std::nullopt;
      return pixels->width / pixels->height;
    }
    // Looks through nodes that leave layout alone, but stops at padding or a stack, whose
    // proportions are not the image's.
    if (kTransparentTypes.contains(node.type) && !node.children.empty())
      return idealRatio(node.children[0]);
    return std::nullopt;
  }

  const Typography& typography_;
  AssetImages& images_;
  double scale_;
  // The whole widget, margins included; the container background is placed in it.
  Rect bounds_;
};

}  // namespace

// Margins begin with version 17.0.0 itself; earlier systems, and widgets that turn them off, let
// the content reach the edges.
EdgeInsets contentMargins(const foundation::OperatingSystemVersion& os,
                          bool contentMarginsDisabled) {
  if (os < foundation::OperatingSystemVersion{17, 0, 0} || contentMarginsDisabled) return {};
  return {kContentMargin, kContentMargin, kContentMargin, kContentMargin};
}

WidgetLayout layout(const RenderRequest& request, const Typography& typography,
                    AssetImages& images) {
  const auto size = request.device.widgetSize(request.family);
  if (!size)
    throw RenderError("the " + request.device.name + " device has no " +
                      std::string(widgetkit::name(request.family)) + " widget");
  WidgetLayout result;
  result.bounds = {0, 0, size->width, size->height};
  result.content = inset(result.bounds, contentMargins(request.os, request.contentMarginsDisabled));
  Layouter layouter(typography, images, request.device.scale, result.bounds);
  // Centered within the margins, while the layouter keeps the full bounds for a container
  // background.
  result.root = layouter.placeAligned(request.view, result.content, "center", ViewEnvironment{});
  return result;
}

WidgetLayout layout(const RenderRequest& request) {
  AssetImages images(request.assetsDirectory);
  return layout(request, *bundleTypography(request.assetsDirectory), images);
}

}  // namespace host::render
