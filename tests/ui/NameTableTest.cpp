/*
 * Checks the tables that tie enum values to the names they are written by. One template walks a
 * table in both directions, value to name and name to value, and is run for enums of the toolkit,
 * the widget families and the decoding errors. A second test pins a few node names literally,
 * which the round trip can't do because it takes its names from the table itself.
 */
#include "platform/names/NameTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/foundation/DecodingError.h"
#include "platform/ui/Toolkit.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace ui {
namespace {

// Every name reads back as its value, no two values share a name, and a name's spelling is
// exact.
template <names::NamedEnum E>
void expectNamesRoundTrip(std::string_view table) {
  SCOPED_TRACE(std::string(table));
  std::set<std::string_view> seen;
  // The E{} only selects the overload of nameTable for this enum; its value doesn't matter.
  for (const names::NameEntry<E>& entry : nameTable(E{})) {
    EXPECT_EQ(names::name(entry.value), entry.name);
    EXPECT_EQ(names::parse<E>(entry.name), entry.value);
    EXPECT_TRUE(seen.insert(entry.name).second) << entry.name << " given twice";
    std::string shouted(entry.name);
    // Flipping bit 0x20 swaps the case of an ASCII letter: 'c' (0x63) becomes 'C' (0x43). An
    // underscore would turn into a control character, so it is replaced by a dash.
    shouted[0] = shouted[0] == '_' ? '-' : char(shouted[0] ^ 0x20);
    EXPECT_EQ(names::parse<E>(shouted), std::nullopt) << shouted;
  }
  EXPECT_EQ(names::parse<E>(""), std::nullopt);
}

TEST(NameTable, EveryTableReadsBackItsOwnNamesAndNoOthers) {
  expectNamesRoundTrip<NodeKind>("node kinds");
  expectNamesRoundTrip<Alignment>("alignments");
  expectNamesRoundTrip<ContentMode>("content modes");
  expectNamesRoundTrip<Edge>("edges");
  expectNamesRoundTrip<ResizingMode>("resizing modes");
  expectNamesRoundTrip<WidgetAccentedRenderingMode>("accented rendering modes");
  expectNamesRoundTrip<Color::Name>("colors");
  expectNamesRoundTrip<TextAlignment>("text alignments");
  expectNamesRoundTrip<EnvironmentKey>("environment keys");
  expectNamesRoundTrip<ContainerBackgroundPlacement>("placements");
  expectNamesRoundTrip<ConditionalSide>("conditional sides");
  expectNamesRoundTrip<widgetkit::WidgetFamily>("widget families");
  expectNamesRoundTrip<foundation::DecodingError::Kind>("decoding errors");
}

TEST(NameTable, NodesAreWrittenByTheToolkitsNames) {
  struct Case {
    NodeKind kind;
    const char* name;
  };
  const Case cases[] = {
      {NodeKind::zStack, "ZStack"},
      {NodeKind::conditionalContent, "_ConditionalContent"},
      {NodeKind::environmentKeyWritingModifier, "_EnvironmentKeyWritingModifier"},
      {NodeKind::containerBackground, "containerBackground"},
  };
  for (const Case& c : cases) EXPECT_EQ(names::name(c.kind), c.name);
  // A plausible name that is not in the table gives nullopt, not a nearby kind.
  EXPECT_EQ(names::parse<NodeKind>("VStack"), std::nullopt);
}

}  // namespace
}  // namespace ui
