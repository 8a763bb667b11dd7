/*
 * Checks previews directly, by asking each for its entries, and through the host loop, which lists
 * them and answers them by name. A preview here draws from a bare view, from entries given by hand
 * or from a provider. The provider is wrapped to record its calls in static members, which lets a
 * test tell whether it was asked at all. The fixture clears the call count and fixes the clock
 * before each test, so that entry dates can be compared exactly.
 */
#include "platform/widgetkit/Preview.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include "platform/widgetkit/HostLoop.h"
#include "tests/widgetkit/TestWidget.h"

namespace tests {
namespace {

using namespace widgetkit;

// The same instant is sent as "now" in the host loop test, so both routes can be checked against
// it.
const foundation::Date kNow = *foundation::Date::fromISO8601("2024-05-01T09:30:00Z");

// The moments' provider, telling the tests whether and how a preview asked it.
struct WatchedProvider {
  using Entry = Moment;
  // Static, because a test does not hold the provider instance that MomentsWidget::body() creates.
  static inline int calls = 0;
  // Holds what the latest call's context said, so it tells something only once `calls` is above
  // zero.
  static inline bool askedAsPreview = false;

  // Each request is recorded and then passed on to MomentProvider, so the labels and dates are the
  // ones the other tests know.
  Entry placeholder(const TimelineProviderContext& context) const {
    return MomentProvider().placeholder(record(context));
  }
  void getSnapshot(const TimelineProviderContext& context, const Completion<Entry>& done) const {
    MomentProvider().getSnapshot(record(context), done);
  }
  void getTimeline(const TimelineProviderContext& context,
                   const Completion<Timeline<Entry>>& done) const {
    MomentProvider().getTimeline(record(context), done);
  }
  // Returns the context it was given, so that a call can be recorded inside the argument list of
  // the forwarded one.
  static const TimelineProviderContext& record(const TimelineProviderContext& context) {
    ++calls;
    askedAsPreview = context.isPreview;
    return context;
  }
};

// Turns the content margins off, which is why the previews of this widget report
// contentMarginsDisabled as true without setting it themselves.
struct MomentsWidget {
  auto body() const {
    return momentConfiguration<WatchedProvider>("moments")._contentMarginsDisabled();
  }
};

// Small comes before medium here, the reverse of momentConfiguration. The expected listing has
// this order, which shows that a preview's families are its own and not the widget's.
const std::vector<WidgetFamily> kBoth{WidgetFamily::systemSmall, WidgetFamily::systemMedium};

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WatchedProvider::calls = 0;
    // Entries take their dates from the clock, so it must stand still for the exact comparisons
    // below.
    foundation::clock::fix(kNow);
  }
  // Lets the clock run again for the tests that follow in the same process.
  void TearDown() override { foundation::clock::release(); }
};

// Searches the archive as plain text without decoding it, so it finds the words wherever they
// stand.
bool shows(const std::string& archive, const std::string& text) {
  return archive.find(text) != std::string::npos;
}

TEST_F(PreviewTest, AViewIsDrawnOnceInEachFamilyItOffersDatedWhenAsked) {
  Preview preview = Preview::view("bare", kBoth, MomentView{"bare"});
  // A bare view belongs to no widget, hence the nullopt where a widget preview has its kind.
  EXPECT_EQ(preview.descriptor(), (PreviewDescriptor{"bare", kBoth, std::nullopt, false}));
  for (WidgetFamily family : kBoth) {
    auto entries = preview.entries(family);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].date, kNow);
    EXPECT_TRUE(shows(entries[0].view, "bare in " + std::string(name(family)))) << entries[0].view;
  }
  EXPECT_TRUE(preview.offers(WidgetFamily::systemMedium));
  EXPECT_FALSE(preview.offers(WidgetFamily::systemLarge));

  // The modifier returns a changed copy; the check on `preview` afterwards shows that the receiver
  // keeps its flag.
  Preview fullBleed = preview._contentMarginsDisabled();
  EXPECT_TRUE(fullBleed.descriptor().contentMarginsDisabled);
  EXPECT_FALSE(preview.descriptor().contentMarginsDisabled);
}

TEST_F(PreviewTest, AWidgetWithEntriesGivenByHandDrawsExactlyThoseAndNeverAsksItsProvider) {
  // Five hours after kNow, yet listed first: the entries must come back in the order given, not
  // sorted by date.
  const foundation::Date later = hoursAfter(kNow, 5);
  Preview preview = Preview::widget("extremes", {WidgetFamily::systemMedium}, MomentsWidget(),
                                    {{later, "longest"}, {kNow, "shortest"}});
  // The kind "moments" and the margins flag come from the widget's configuration, the name and the
  // families from the call.
  EXPECT_EQ(preview.descriptor(),
            (PreviewDescriptor{"extremes", {WidgetFamily::systemMedium}, "moments", true}));
  auto entries = preview.entries(WidgetFamily::systemMedium);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].date, later);
  EXPECT_EQ(entries[1].date, kNow);
  EXPECT_TRUE(shows(entries[0].view, "longest in systemMedium")) << entries[0].view;
  EXPECT_TRUE(shows(entries[1].view, "shortest in systemMedium")) << entries[1].view;
  // Covers building the preview as well as drawing it, since the count was last cleared in SetUp.
  EXPECT_EQ(WatchedProvider::calls, 0);

  // An empty list is a valid choice and draws nothing; it does not fall back to the provider.
  EXPECT_TRUE(Preview::widget("none", kBoth, MomentsWidget(), {})
                  .entries(WidgetFamily::systemSmall)
                  .empty());
}

TEST_F(PreviewTest, AWidgetFromAProviderShowsItsTimelineAskedAsAPreview) {
  Preview preview = Preview::widget("timeline", kBoth, MomentsWidget(), WatchedProvider());
  auto entries = preview.entries(WidgetFamily::systemSmall);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].date, hoursAfter(kNow, 1));
  EXPECT_TRUE(shows(entries[0].view, "first in systemSmall"));
  // One call in all means that only the timeline was asked for, with no placeholder or snapshot
  // beside it.
  EXPECT_EQ(WatchedProvider::calls, 1);
  EXPECT_TRUE(WatchedProvider::askedAsPreview);

  // The listing test builds and lists such a preview without an error, so the failure comes from
  // entries(), when the provider is asked.
  EXPECT_THROW(Preview::widget("silent", kBoth, MomentsWidget(), SilentProvider())
                   .entries(WidgetFamily::systemSmall),
               ProviderError);
}

std::vector<AnyWidgetConfiguration> bundle() {
  return {AnyWidgetConfiguration(momentConfiguration("moments"))};
}

// One preview of each source: a view, entries by hand, and a provider that gives no timeline.
std::vector<Preview> previews() {
  return {Preview::view("bare", {WidgetFamily::systemMedium}, MomentView{"bare"}),
          Preview::widget("extremes", kBoth, MomentsWidget(), {{kNow, "longest"}}),
          Preview::widget("silent", kBoth, MomentsWidget(), SilentProvider())};
}

std::string errorOf(const std::string& reply) {
  simdjson::dom::parser parser;
  std::string_view error;
  // A failure at any step of the chain gives a non-zero code, so a reply without a textual "error"
  // yields "".
  if (parser.parse(reply)["error"].get_string().get(error)) return "";
  return std::string(error);
}

TEST_F(PreviewTest, TheHostLoopListsThePreviewsAndAnswersEachWithItsEntries) {
  EXPECT_EQ(hostLoop::answer(R"({"request":"previews"})", bundle, previews),
            R"({"previews":[{"name":"bare","families":["systemMedium"],"widget":null,)"
            R"("contentMarginsDisabled":false},{"name":"extremes","families":["systemSmall",)"
            R"("systemMedium"],"widget":"moments","contentMarginsDisabled":true},)"
            R"({"name":"silent","families":["systemSmall","systemMedium"],"widget":"moments",)"
            R"("contentMarginsDisabled":true}]})");

  // Undoes the fixture's fixed clock, so that the date in the reply can come only from the
  // request's "now".
  foundation::clock::release();
  std::string reply = hostLoop::answer(
      R"({"request":"preview","name":"bare","family":"systemMedium","now":"2024-05-01T09:30:00Z"})",
      bundle, previews);
  EXPECT_TRUE(reply.starts_with(R"({"entries":[{"date":"2024-05-01T09:30:00.000Z","view":)"))
      << reply;
  EXPECT_TRUE(reply.ends_with(R"(],"policy":null})")) << reply;
  EXPECT_TRUE(shows(reply, "bare in systemMedium"));
  EXPECT_GT(foundation::Date(), kNow) << "the clock is the host's for that request only";
}

TEST_F(PreviewTest, ABundleWithoutPreviewsListsNoneAndRefusesEveryPreviewRequest) {
  EXPECT_EQ(hostLoop::answer(R"({"request":"previews"})", bundle), R"({"previews":[]})");
  struct Case {
    const char* request;
    // Left empty in the first case, which stands for a bundle that declares no previews.
    hostLoop::PreviewsBody previews;
    const char* error;
  };
  // Names are matched by case, so "Bare" is not found. "bare" offers only systemMedium, which
  // makes systemSmall a known family that this preview refuses, unlike "tiny". "silent" passes all
  // these checks and fails only when its provider is asked.
  const Case cases[] = {
      {R"({"request":"preview","name":"bare","family":"systemMedium"})",
       {},
       "no preview of that name"},
      {R"({"request":"preview","name":"Bare","family":"systemMedium"})", previews,
       "no preview of that name"},
      {R"({"request":"preview","name":"bare","family":"systemSmall"})", previews,
       "the preview has no such family"},
      {R"({"request":"preview","kind":"bare","family":"systemMedium"})", previews,
       R"("name" is no text)"},
      {R"({"request":"preview","name":"bare","family":"tiny"})", previews, "unknown widget family"},
      {R"({"request":"preview","name":"silent","family":"systemSmall"})", previews,
       "the provider gave no timeline"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(errorOf(hostLoop::answer(c.request, bundle, c.previews)), c.error) << c.request;
  // The widgets answer as they did.
  EXPECT_EQ(hostLoop::answer(R"({"request":"widgets"})", bundle, previews),
            hostLoop::answer(R"({"request":"widgets"})", bundle));
}

}  // namespace
}  // namespace tests
