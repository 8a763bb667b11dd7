/*
 * Keeps an if-else of a body as one view type, whichever side is taken. buildEither runs the
 * chosen callable and stores its view in a variant, whose index is the only record of the side.
 * makeNode later resolves that view and wraps it in a node naming the side.
 */
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/names/NameTable.h"
#include "platform/ui/ViewModifiers.h"

namespace ui {

// Which side of a conditional was built.
enum class ConditionalSide { trueContent, falseContent };

inline constexpr names::NameEntry<ConditionalSide> kConditionalSideNames[] = {
    {ConditionalSide::trueContent, "trueContent"},
    {ConditionalSide::falseContent, "falseContent"},
};
static_assert(names::coversInOrder(kConditionalSideNames, ConditionalSide::falseContent));
constexpr std::span<const names::NameEntry<ConditionalSide>> nameTable(ConditionalSide) {
  return kConditionalSideNames;
}

// One of two views, chosen while a body is built; it records which side was taken.
template <View TrueContent, View FalseContent>
class ConditionalContent : public ViewModifiers<ConditionalContent<TrueContent, FalseContent>> {
 public:
  static ConditionalContent trueContent(TrueContent content) {
    return ConditionalContent(std::in_place_index<0>, std::move(content));
  }
  static ConditionalContent falseContent(FalseContent content) {
    return ConditionalContent(std::in_place_index<1>, std::move(content));
  }

  bool isTrueContent() const { return storage_.index() == 0; }

  Node makeNode(const EnvironmentValues& environment) const {
    // Read by index rather than by type, since both sides may have the same view type. After
    // buildEither(false, ...) the index is 1 and the node's side is "falseContent".
    Node content = isTrueContent() ? resolve(std::get<0>(storage_), environment)
                                   : resolve(std::get<1>(storage_), environment);
    return {NodeKind::conditionalContent,
            {{"side", std::string(names::name(isTrueContent() ? ConditionalSide::trueContent
                                                              : ConditionalSide::falseContent))}},
            {std::move(content)}};
  }

 private:
  // The index tag selects the alternative explicitly; the content's type alone would be ambiguous
  // when both sides share it.
  template <std::size_t Side, typename Content>
  ConditionalContent(std::in_place_index_t<Side> side, Content content)
      : storage_(side, std::move(content)) {}

  std::variant<TrueContent, FalseContent> storage_;
};

// An if-else in a body: builds only the side `condition` picks.
template <std::invocable MakeTrue, std::invocable MakeFalse>
auto buildEither(bool condition, MakeTrue makeTrue, MakeFalse makeFalse) {
  using Conditional =
      ConditionalContent<std::invoke_result_t<MakeTrue>, std::invoke_result_t<MakeFalse>>;
  // Both factories return the same Conditional type, which the ?: needs, and only the callable on
  // the chosen side is invoked.
  return condition ? Conditional::trueContent(makeTrue()) : Conditional::falseContent(makeFalse());
}

}  // namespace ui
