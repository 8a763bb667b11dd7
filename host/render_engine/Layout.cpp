/*
 * Turns a view tree into frames in points: layout() takes the widget's size, insets it by the
 * content margins and has one Layouter measure the root and place it there. Measuring passes
 * offers down and sizes back up; placing passes rectangles down and builds the Frame tree. Placing
 * depends on what measuring left behind, the latest offer to each stack and the latest TextBlock
 * of each text, so a node is normally measured just before it is placed. Both passes rebuild the
 * environment node by node from the parent's.
 */
#include "host/render_engine/Layout.h"

#include <algorithm>
#include <map>

#include "host/render_engine/BundleFont.h"
#include "platform/ui/NodeSchema.h"

namespace host::render::engine {
namespace {

using ui::schema::LayoutRole;

[[noreturn]] void cannotLayOut(const ui::Node& node) {
  throw RenderError("cannot lay out a node of type \"" + std::string(names::name(node.kind)) +
                    "\"");
}

// The type of a node the host can lay out.
const ui::schema::NodeType& typeOf(const ui::Node& node) {
  // The check comes before the table lookup, so an unknown kind ends in a RenderError that names
  // it.
  if (!ui::schema::isKnown(node.kind)) cannotLayOut(node);
  return ui::schema::nodeType(node.kind);
}

// measure() calls this before it indexes the children; surplus children are accepted.
void requireChildren(const ui::Node& node, std::size_t count) {
  if (node.children.size() < count)
    throw RenderError("a " + std::string(names::name(node.kind)) + " node needs " +
                      std::to_string(count) + (count == 1 ? " child" : " children"));
}

// An edge that is absent or not held as a double counts as 0, and a negative amount is raised to
// 0, so padding never enlarges the space offered to the child.
double insetArgument(const ui::Value& insets, ui::Edge edge) {
  const auto* amount = insets[names::name(edge)].as<double>();
  return amount ? std::max(0.0, *amount) : 0.0;
}

// Amounts come first, then the choice of edges. Without "insets" each edge starts at the default
// 16, so a list naming only the top edge gives 16 at the top and 0 elsewhere.
EdgeInsets paddingOf(const ui::Node& node) {
  const ui::Value& insets = node.argument("insets");
  EdgeInsets amounts{kDefaultPadding, kDefaultPadding, kDefaultPadding, kDefaultPadding};
  if (!insets.isNull())
    amounts = {insetArgument(insets, ui::Edge::top), insetArgument(insets, ui::Edge::leading),
               insetArgument(insets, ui::Edge::bottom), insetArgument(insets, ui::Edge::trailing)};
  const auto* list = node.argument("edges").as<ui::Value::Array>();
  if (list == nullptr) return amounts;  // "all"
  ui::EdgeSet edges;
  // Entries that are not text or name no edge are skipped, so an empty list, or one with no usable
  // entry, yields no padding at all.
  for (const ui::Value& entry : *list)
    if (const auto* text = entry.as<std::string>())
      if (auto edge = names::parse<ui::Edge>(*text)) edges = edges.with(*edge);
  return {edges.contains(ui::Edge::top) ? amounts.top : 0,
          edges.contains(ui::Edge::leading) ? amounts.leading : 0,
          edges.contains(ui::Edge::bottom) ? amounts.bottom : 0,
          edges.contains(ui::Edge::trailing) ? amounts.trailing : 0};
}

// Right to left, leading is the right edge and trailing the left one.
EdgeInsets directed(const EdgeInsets& insets, ui::LayoutDirection direction) {
  if (direction == ui::LayoutDirection::leftToRight) return insets;
  // The fields run top, leading, bottom, trailing, so {1, 2, 3, 4} becomes {1, 4, 3, 2}.
  return {insets.top, insets.trailing, insets.bottom, insets.leading};
}

// Mirrors the horizontal side only. After this, leading means left and trailing means right,
// whatever the direction. The default case keeps alignments with no side to swap, such as center.
ui::Alignment directed(ui::Alignment alignment, ui::LayoutDirection direction) {
  using ui::Alignment;
  if (direction == ui::LayoutDirection::leftToRight) return alignment;
  switch (alignment) {
    case Alignment::leading:
      return Alignment::trailing;
    case Alignment::trailing:
      return Alignment::leading;
    case Alignment::topLeading:
      return Alignment::topTrailing;
    case Alignment::topTrailing:
      return Alignment::topLeading;
    case Alignment::bottomLeading:
      return Alignment::bottomTrailing;
    case Alignment::bottomTrailing:
      return Alignment::bottomLeading;
    default:
      return alignment;
  }
}

// A missing alignment means center. The result is already mirrored, so callers must not pass it
// through directed() again.
ui::Alignment alignmentOf(const ui::Node& node, ui::LayoutDirection direction) {
  return directed(node.namedArgument<ui::Alignment>("alignment").value_or(ui::Alignment::center),
                  direction);
}

// The size of `ratio` that covers (fill) or fits inside (fit) `proposal`.
Size fitted(double ratio, const Size& proposal, bool fill) {
  // With ratio 2 and a proposal of 100 by 100, the full width would need a height of 50, which is
  // too little to cover: fill takes the height and gives 200 by 100, fit takes the width and gives
  // 100 by 50. The ratio must be above zero, which aspectProposal() and idealRatio() see to.
  const bool widthLeads = (proposal.width / ratio >= proposal.height) == fill;
  if (widthLeads) return {proposal.width, proposal.width / ratio};
  return {proposal.height * ratio, proposal.height};
}

// Serves one tree. The maps are keyed by node address, so the nodes must neither move nor be freed
// while it is in use.
class Layouter {
 public:
  Layouter(const Typography& typography, AssetImages& images, double scale, Rect bounds)
      : typography_(typography), images_(images), scale_(scale), bounds_(bounds) {}

  // Returns the size the node takes under `proposal`, which may be larger than the proposal.
  // Besides the size, the call records stack offers and text blocks for place(), so the latest
  // measurement of a node is the one that counts.
  Size measure(const ui::Node& node, const Size& proposal, const ViewEnvironment& outer) {
    const ui::schema::NodeType& type = typeOf(node);
    const ViewEnvironment environment = environmentInside(outer, node);
    switch (type.layout) {
      case LayoutRole::asContent:
        requireChildren(node, 1);
        return measure(node.children[0], proposal, environment);
      // Only the first child decides the size; the second is fitted to it, or to the widget, when
      // placed.
      case LayoutRole::secondOnContent:
      case LayoutRole::secondOnWidget:
      case LayoutRole::shapeOnContent:
        requireChildren(node, 2);
        return measure(node.children[0], proposal, environment);
      case LayoutRole::stack:
        return measureStack(node, proposal, environment);
      case LayoutRole::padding: {
        requireChildren(node, 1);
        // The same directed insets are used again in place(), so the child's rectangle there
        // matches the space reserved here.
        const EdgeInsets insets = directed(paddingOf(node), environment.layoutDirection);
        return grown(measure(node.children[0], shrunk(proposal, insets), environment), insets);
      }
      case LayoutRole::aspectRatio:
        requireChildren(node, 1);
        return measure(node.children[0], aspectProposal(node, proposal), environment);
      case LayoutRole::image:
        return measureImage(node, proposal, environment);
      case LayoutRole::text:
        return setText(node, proposal, environment)->size();
      case LayoutRole::fill:
        return proposal;
    }
    // Reached only by a role the switch does not name; as the call does not return, no size is
    // needed after it.
    cannotLayOut(node);
  }

  // Takes `rect` as final and gives it to the node unchanged, even where it reaches outside the
  // parent. Frames are added in the order of the children, which the Painter relies on when it
  // pairs them by index.
  Frame place(const ui::Node& node, const Rect& rect, const ViewEnvironment& outer) {
    const ui::schema::NodeType& type = typeOf(node);
    const ViewEnvironment environment = environmentInside(outer, node);
    Frame frame{node.kind, rect, {}, nullptr};
    switch (type.layout) {
      case LayoutRole::secondOnContent:
      case LayoutRole::secondOnWidget:
      case LayoutRole::shapeOnContent:
        frame.children.push_back(place(node.children[0], rect, environment));
        frame.children.push_back(placeSecond(node, type.layout, rect, environment));
        break;
      case LayoutRole::stack: {
        const ui::Alignment alignment = alignmentOf(node, environment.layoutDirection);
        // Each child is offered what the stack was, never what its largest child took: a
        // picture that fills past its space hands none of the overshoot to a text beside it.
        const auto offered = stackOffers_.find(&node);
        const Size proposal = offered != stackOffers_.end() ? offered->second : rect.size();
        for (const ui::Node& child : node.children)
          frame.children.push_back(placeAligned(child, rect, alignment, environment, proposal));
        break;
      }
      case LayoutRole::padding:
        frame.children.push_back(place(
            node.children[0], inset(rect, directed(paddingOf(node), environment.layoutDirection)),
            environment));
        break;
      case LayoutRole::aspectRatio: {
        // The child is measured afresh under the ratio applied to the final rectangle. For a child
        // that takes its whole offer this agrees with the first pass: ratio 2 filling 100 by 100
        // gave 200 by 100, and applied to 200 by 100 gives the same again.
        const Size size = measure(node.children[0], aspectProposal(node, rect.size()), environment);
        frame.children.push_back(
            place(node.children[0], aligned(size, rect, ui::Alignment::center), environment));
        break;
      }
      case LayoutRole::text: {
        // A clip's shape is placed without being measured, so a text there may have no block yet
        // and is set to its rectangle's size.
        const auto measured = lastSet_.find(&node);
        frame.text =
            measured != lastSet_.end() ? measured->second : setText(node, rect.size(), environment);
        break;
      }
      case LayoutRole::asContent:
      case LayoutRole::image:
      case LayoutRole::fill:
        // An image or a fill may be a leaf; if it has a child, the child shares its rectangle.
        if (!node.children.empty())
          frame.children.push_back(place(node.children[0], rect, environment));
        break;
    }
    return frame;
  }

  // `node` measured under `proposal` (else the container's size) and aligned in the container.
  Frame placeAligned(const ui::Node& node, const Rect& container, ui::Alignment alignment,
                     const ViewEnvironment& environment,
                     const std::optional<Size>& proposal = std::nullopt) {
    // Measuring must come first: it yields the size to align and also leaves the stack offers and
    // text blocks that place() looks up.
    const Size size = measure(node, proposal.value_or(container.size()), environment);
    return place(node, aligned(size, container, alignment), environment);
  }

 private:
  // A text is set once for each space it is offered; the frame it is placed in is the size it
  // measured under its latest offer, and is drawn as set then.
  std::shared_ptr<const TextBlock> setText(const ui::Node& node, const Size& proposal,
                                           const ViewEnvironment& environment) {
    // The key is the node and the exact proposal. The environment is left out because a node is
    // reached through the same ancestors each time. A new entry starts as null, which is what
    // triggers the setting below.
    auto& block = set_[{&node, {proposal.width, proposal.height}}];
    if (!block)
      block =
          TextBlock::set(typography_, node.textArgument("verbatim"), environment, scale_, proposal);
    // Updated on a cache hit too: a text offered A, then B, then A again must be drawn as it was
    // set for A.
    lastSet_[&node] = block;
    return block;
  }

  Size measureStack(const ui::Node& node, const Size& proposal,
                    const ViewEnvironment& environment) {
    // Overwritten at each measurement, so place() finds the offer that led to the stack's current
    // size.
    stackOffers_[&node] = proposal;
    Size size;
    for (const ui::Node& child : node.children) {
      const Size childSize = measure(child, proposal, environment);
      // Each axis takes its own maximum: children of 40 by 10 and 20 by 30 make a stack of 40 by
      // 30.
      size = {std::max(size.width, childSize.width), std::max(size.height, childSize.height)};
    }
    return size;
  }

  Size measureImage(const ui::Node& node, const Size& proposal,
                    const ViewEnvironment& environment) {
    // A resizable image takes whatever it is offered, so its file's size is not asked for here.
    // Otherwise pixels become points: 300 pixels at scale 3 measure 100. An image without a known
    // size takes no room.
    if (environment.resizable) return proposal;
    const auto pixels = images_.pixelSize(node.textArgument("name"));
    if (!pixels) return {};
    return {pixels->width / scale_, pixels->height / scale_};
  }

  // The overlay and the background are offered their content's size; the container
  // background covers the whole widget, margins and all; a clip's shape is its content's frame.
  Frame placeSecond(const ui::Node& node, LayoutRole layout, const Rect& contentRect,
                    const ViewEnvironment& environment) {
    // The shape gets the content's rectangle directly, with neither measuring nor alignment.
    if (layout == LayoutRole::shapeOnContent)
      return place(node.children[1], contentRect, environment);
    const Rect container = layout == LayoutRole::secondOnWidget ? bounds_ : contentRect;
    return placeAligned(node.children[1], container, alignmentOf(node, environment.layoutDirection),
                        environment);
  }

  Size aspectProposal(const ui::Node& node, const Size& proposal) {
    const auto* given = node.argument("aspectRatio").as<double>();
    // A ratio that is absent, zero or negative gives way to the image's own. With neither, the
    // proposal passes through unchanged; a missing content mode means fill.
    const std::optional<double> ratio =
        given && *given > 0 ? std::optional(*given) : idealRatio(node.children[0]);
    if (!ratio) return proposal;
    return fitted(
        *ratio, proposal,
        node.namedArgument<ui::ContentMode>("contentMode").value_or(ui::ContentMode::fill) ==
            ui::ContentMode::fill);
  }

  // The proportions an image would have at its own size.
  std::optional<double> idealRatio(const ui::Node& node) {
    // Looks only through nodes that lay out as their content. Padding or a stack in between ends
    // the search without a ratio. The size checks keep zero out of the division and out of
    // fitted().
    const LayoutRole layout = typeOf(node).layout;
    if (layout == LayoutRole::image) {
      const auto pixels = images_.pixelSize(node.textArgument("name"));
      if (!pixels || pixels->width <= 0 || pixels->height <= 0) return std::nullopt;
      return pixels->width / pixels->height;
    }
    if (layout == LayoutRole::asContent && !node.children.empty())
      return idealRatio(node.children[0]);
    return std::nullopt;
  }

  // The typography and images are borrowed and must outlive the Layouter.
  const Typography& typography_;
  AssetImages& images_;
  double scale_;
  Rect bounds_;
  // Blocks are shared with the frames, so they live on after the Layouter is gone.
  std::map<std::pair<const ui::Node*, std::pair<double, double>>, std::shared_ptr<const TextBlock>>
      set_;
  std::map<const ui::Node*, std::shared_ptr<const TextBlock>> lastSet_;
  std::map<const ui::Node*, Size> stackOffers_;  // what each stack was offered last
};

}  // namespace

EdgeInsets contentMargins(const foundation::OperatingSystemVersion& os,
                          bool contentMarginsDisabled) {
  // Version 17.0.0 itself is not below the bound and gets the margins.
  if (os < foundation::OperatingSystemVersion{17, 0, 0} || contentMarginsDisabled) return {};
  return {kContentMargin, kContentMargin, kContentMargin, kContentMargin};
}

WidgetLayout layout(const RenderRequest& request, const Typography& typography,
                    AssetImages& images) {
  const auto size = request.settings.device.widgetSize(request.settings.family);
  if (!size)
    throw RenderError("the " + request.settings.device.name + " device has no " +
                      std::string(widgetkit::name(request.settings.family)) + " widget");
  WidgetLayout result;
  result.bounds = {0, 0, size->width, size->height};
  // `bounds` keeps the full widget for container backgrounds, while the root is offered and
  // centered in `content` only.
  result.content =
      inset(result.bounds, contentMargins(request.settings.os, request.contentMarginsDisabled));
  Layouter layouter(typography, images, request.settings.device.scale, result.bounds);
  result.root = layouter.placeAligned(request.view, result.content, ui::Alignment::center,
                                      rootEnvironment(request));
  return result;
}

WidgetLayout layout(const RenderRequest& request) {
  AssetImages images(request.assetsDirectory);
  // The typography is dereferenced within the call, so even a temporary pointer holds it until the
  // inner layout() returns.
  return layout(request, *bundleTypography(request.assetsDirectory), images);
}

}  // namespace host::render::engine
