/*
 * Answers a widget host over a stream socket, one JSON line in and one JSON line out. run() takes
 * its settings and descriptor from environment variables, and serveWith() then loops: LineReader
 * cuts the stream into lines, answer() turns each into a reply, and sendAll() writes it back.
 * Within answer(), parse() checks the request, and the reply is built from the widgets or previews
 * declared afresh for it. A request that cannot be answered throws, and the exception's text
 * becomes the error reply, so the loop carries on.
 */
#include "platform/widgetkit/HostLoop.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <stdexcept>

#include <simdjson.h>

#include "platform/foundation/Date.h"
#include "platform/foundation/JSONWriter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/SystemRandom.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/names/NameTable.h"
#include "platform/widgetkit_core/ExtensionEnvironment.h"

namespace widgetkit::hostLoop {
namespace {

namespace variable = extensionEnvironment;

// A request the extension cannot answer; its text goes back to the host as the error.
struct RequestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Kind { widgets, placeholder, snapshot, timeline, previews, preview };

// The requests by the name their "request" member gives.
constexpr names::NameEntry<Kind> kKindNames[] = {
    {Kind::widgets, "widgets"},   {Kind::placeholder, "placeholder"}, {Kind::snapshot, "snapshot"},
    {Kind::timeline, "timeline"}, {Kind::previews, "previews"},       {Kind::preview, "preview"},
};
// The assertion names the last kind, so a kind added after preview has to be named here as well as
// listed in the table.
static_assert(names::coversInOrder(kKindNames, Kind::preview));
// The unnamed parameter only selects the overload; its value is not used.
constexpr std::span<const names::NameEntry<Kind>> nameTable(Kind) {
  return kKindNames;
}

// Which members are filled depends on kind: widgets and previews leave the rest at their defaults,
// preview sets previewName, and the others set widgetKind.
struct Request {
  Kind kind = Kind::widgets;
  std::string widgetKind;
  std::string previewName;
  WidgetFamily family = WidgetFamily::systemSmall;
  std::optional<foundation::Date> now;
};

Kind requestKind(std::string_view name) {
  const std::optional<Kind> kind = names::parse<Kind>(name);
  if (!kind) throw RequestError("unknown request");
  return *kind;
}

// The returned text lies in the parser's memory and is valid only while the parser lives, which is
// why parse() copies what it keeps into strings. A missing member fails the same way as one that
// is not a string.
std::string_view textMember(simdjson::dom::object object, std::string_view key) {
  std::string_view text;
  if (object[key].get_string().get(text))
    throw RequestError("\"" + std::string(key) + "\" is no text");
  return text;
}

// An absent "now" and a null one both mean no fixed time. A value of another type or an unreadable
// date is refused instead of being ignored.
std::optional<foundation::Date> nowMember(simdjson::dom::object object) {
  simdjson::dom::element now;
  if (object["now"].get(now) || now.is_null()) return std::nullopt;
  std::string_view text;
  if (now.get_string().get(text)) throw RequestError("\"now\" is no text");
  auto date = foundation::Date::fromISO8601(text);
  if (!date) throw RequestError("\"now\" is no ISO-8601 instant");
  return date;
}

Request parse(std::string_view text) {
  simdjson::dom::parser parser;
  simdjson::dom::object object;
  if (parser.parse(text.data(), text.size()).get_object().get(object))
    throw RequestError("the request is no JSON object");
  Request request;
  request.kind = requestKind(textMember(object, "request"));
  // These two requests take no further members, so whatever else the object holds is not looked
  // at.
  if (request.kind == Kind::widgets || request.kind == Kind::previews) return request;
  if (request.kind == Kind::preview)
    request.previewName = std::string(textMember(object, "name"));
  else
    request.widgetKind = std::string(textMember(object, "kind"));
  auto family = widgetFamilyNamed(textMember(object, "family"));
  if (!family) throw RequestError("unknown widget family");
  request.family = *family;
  request.now = nowMember(object);
  return request;
}

void writeFamilies(foundation::JSONWriter& json, const std::vector<WidgetFamily>& families) {
  json.beginArray();
  for (WidgetFamily family : families) json.string(name(family));
  json.endArray();
}

// A reply of one list under `key`, each item an object whose members `writeMembers` writes.
template <typename Item, typename WriteMembers>
std::string listReply(std::string_view key, const std::vector<Item>& items,
                      WriteMembers writeMembers) {
  foundation::JSONWriter json;
  json.beginObject();
  json.key(key);
  json.beginArray();
  for (const auto& item : items) {
    json.beginObject();
    writeMembers(json, item);
    json.endObject();
  }
  json.endArray();
  json.endObject();
  return std::move(json).text();
}

std::string widgetsReply(const std::vector<AnyWidgetConfiguration>& widgets) {
  return listReply("widgets", widgets,
                   [](foundation::JSONWriter& json, const AnyWidgetConfiguration& widget) {
                     const WidgetDescriptor& d = widget.descriptor();
                     json.key("kind");
                     json.string(d.kind);
                     json.key("displayName");
                     json.string(d.displayName.text());
                     json.key("description");
                     json.string(d.description.text());
                     json.key("language");
                     json.string(foundation::mainBundle::language(foundation::locale::current()));
                     json.key("families");
                     writeFamilies(json, d.supportedFamilies);
                     json.key("contentMarginsDisabled");
                     json.boolean(d.contentMarginsDisabled);
                   });
}

std::string previewsReply(const std::vector<Preview>& previews) {
  return listReply("previews", previews, [](foundation::JSONWriter& json, const Preview& preview) {
    const PreviewDescriptor& d = preview.descriptor();
    json.key("name");
    json.string(d.name);
    json.key("families");
    writeFamilies(json, d.families);
    json.key("widget");
    if (d.widgetKind)
      json.string(*d.widgetKind);
    else
      json.null();
    json.key("contentMarginsDisabled");
    json.boolean(d.contentMarginsDisabled);
  });
}

// Writes the reply shared by placeholders, snapshots, timelines and previews; without a policy,
// "policy" is null. Each view is already encoded text and goes in as a JSON string, not as a
// nested object.
std::string entriesReply(const std::vector<ArchivedEntry>& entries,
                         const std::optional<TimelineReloadPolicy>& policy) {
  foundation::JSONWriter json;
  json.beginObject();
  json.key("entries");
  json.beginArray();
  for (const auto& entry : entries) {
    json.beginObject();
    json.key("date");
    json.string(entry.date.iso8601());
    json.key("view");
    json.string(entry.view);
    json.endObject();
  }
  json.endArray();
  json.key("policy");
  if (policy) {
    json.beginObject();
    json.key("after");
    json.string(policy->date.iso8601());
    json.endObject();
  } else {
    json.null();
  }
  json.endObject();
  return std::move(json).text();
}

std::string errorReply(std::string_view reason) {
  foundation::JSONWriter json;
  json.beginObject();
  json.key("error");
  json.string(reason);
  json.endObject();
  return std::move(json).text();
}

// The first widget with the kind wins if several share it. The result refers into the given
// vector, so that vector has to outlive its use.
const AnyWidgetConfiguration& widgetOfKind(const std::vector<AnyWidgetConfiguration>& widgets,
                                           std::string_view kind) {
  for (const auto& widget : widgets)
    if (widget.descriptor().kind == kind) return widget;
  throw RequestError("no widget of that kind");
}

// Expects only placeholder, snapshot or timeline, as answer() deals with the other kinds first.
// The default case therefore stands for timeline.
std::string entriesAnswer(const Request& request, const std::vector<AnyWidgetConfiguration>& all) {
  const AnyWidgetConfiguration& widget = widgetOfKind(all, request.widgetKind);
  switch (request.kind) {
    case Kind::placeholder:
      return entriesReply({widget.placeholder(request.family)}, std::nullopt);
    case Kind::snapshot:
      return entriesReply({widget.snapshot(request.family)}, std::nullopt);
    default: {
      ArchivedTimeline timeline = widget.timeline(request.family);
      return entriesReply(timeline.entries, timeline.policy);
    }
  }
}

// The first preview with the name decides: if it does not offer the family the request is refused,
// even if a later preview of the same name would offer it.
std::string previewAnswer(const Request& request, const std::vector<Preview>& previews) {
  for (const auto& preview : previews) {
    if (preview.descriptor().name != request.previewName) continue;
    if (!preview.offers(request.family)) throw RequestError("the preview has no such family");
    return entriesReply(preview.entries(request.family), std::nullopt);
  }
  throw RequestError("no preview of that name");
}

// The clock the host asked for, fixed for exactly one request.
class FixedClock {
 public:
  // Without a time the clock is left alone, though the destructor still releases it. Copying is
  // deleted because a copy's destructor would release the clock while the request is still
  // running.
  explicit FixedClock(const std::optional<foundation::Date>& now) {
    if (now) foundation::clock::fix(*now);
  }
  ~FixedClock() { foundation::clock::release(); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
};

// One request as it came off the connection.
struct Line {
  std::string text;
  bool tooLong = false;  // its text was dropped to keep memory bounded
};

// Reads line-framed requests from a blocking descriptor.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // The next line; none once the peer has closed the connection.
  std::optional<Line> next() {
    for (;;) {
      // Looks in the buffer before reading, since one read can bring several lines and waiting for
      // more bytes could block while a request is already there.
      if (auto line = takeLine()) return line;
      char chunk[16 * 1024];
      ssize_t count = ::read(fd_, chunk, sizeof chunk);
      // A signal that interrupts the read is no end of the connection, so the read is tried again.
      if (count < 0 && errno == EINTR) continue;
      // A closed connection and a read error both end the loop, and a last line without its line
      // feed is dropped.
      if (count <= 0) return std::nullopt;
      buffer_.append(chunk, std::size_t(count));
    }
  }

 private:
  // Takes one line off the buffer, or drops the buffer once it passes the limit with no line feed.
  // With full 16 KiB reads, a 100000-byte line reaches 65536 bytes after four reads, which is
  // still allowed, and 81920 after the fifth, which is cleared. The remaining 18080 bytes are
  // short, but discarding_ still marks the line as too long.
  std::optional<Line> takeLine() {
    std::size_t end = buffer_.find('\n');
    if (end == std::string::npos) {
      if (buffer_.size() > kMaximumRequestSize) {
        discarding_ = true;
        buffer_.clear();
      }
      return std::nullopt;
    }
    // The size test catches a line that passes the limit in the same read that brings its line
    // feed. The line feed itself does not count, so exactly 65536 bytes are accepted.
    Line line{buffer_.substr(0, end), discarding_ || end > kMaximumRequestSize};
    buffer_.erase(0, end + 1);
    // The flag belongs to the line that has just ended; left set, it would condemn the next
    // request too.
    discarding_ = false;
    if (line.tooLong) line.text.clear();
    return line;
  }

  int fd_;
  std::string buffer_;
  // True while the start of the current line has already been thrown away.
  bool discarding_ = false;
};

// One send may take only part of the bytes, so it repeats with the rest. MSG_NOSIGNAL turns a
// closed peer into an error result, where SIGPIPE would otherwise end the process by default.
bool sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(std::size_t(sent));
  }
  return true;
}

// The whole text has to be one non-negative number: "7" gives 7, while "7x", "-1" and an empty
// text give none.
std::optional<int> connectionFromEnvironment() {
  const char* text = std::getenv(variable::kConnection);
  if (!text) return std::nullopt;
  int fd = -1;
  std::string_view view(text);
  auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), fd);
  if (error != std::errc() || end != view.data() + view.size() || fd < 0) return std::nullopt;
  return fd;
}

// The OS version the host announced, or the reason it cannot be read.
std::optional<std::string> announceOperatingSystem() {
  const char* text = std::getenv(variable::kOperatingSystem);
  // Returning nothing means there is no complaint, whether the version was announced or the
  // variable is not set at all. Only a value that is set but unreadable gives a reason.
  if (!text) return std::nullopt;
  auto version = foundation::OperatingSystemVersion::parse(text);
  if (!version) return std::string("the host announced an unreadable OS version");
  foundation::processInfo::announceOperatingSystemVersion(*version);
  return std::nullopt;
}

// Follows the same rule as the OS version: an unset variable is accepted, an unreadable one gives
// the reason for refusal.
std::optional<std::string> announceLocale() {
  const char* text = std::getenv(variable::kLocale);
  if (!text) return std::nullopt;
  auto locale = foundation::Locale::parse(text);
  if (!locale) return std::string("the host announced an unreadable locale");
  foundation::locale::announce(*locale);
  return std::nullopt;
}

// What the host set for the whole connection besides the OS version.
struct HostSettings {
  std::optional<std::string> refusal;  // why no request can be answered
  std::optional<std::uint64_t> seed;
};

// Applies the process-wide settings as it reads them and returns what the loop needs. The locale
// is not announced if the OS version was unreadable, and an unreadable seed replaces an earlier
// reason.
HostSettings hostSettings() {
  HostSettings settings{announceOperatingSystem(), std::nullopt};
  if (!settings.refusal) settings.refusal = announceLocale();
  if (const char* text = std::getenv(variable::kRandomSeed)) {
    std::string_view view(text);
    std::uint64_t seed = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), seed);
    if (error != std::errc() || end != view.data() + view.size() || view.empty())
      settings.refusal = "the host announced an unreadable random seed";
    // Stored even if the text was unreadable, but the refusal then keeps every request from being
    // answered.
    settings.seed = seed;
  }
  // Only the exact text "1" turns writes off; any other value leaves them as they are.
  if (const char* text = std::getenv(variable::kReadOnlySuite);
      text && std::string_view(text) == "1")
    foundation::UserDefaults::refuseWrites();
  return settings;
}

}  // namespace

// Calls body or previews only once the request has parsed, and only the one its kind needs.
// Exceptions derived from std::exception end here, including those a provider or a view throws, so
// one failed request does not stop the loop.
std::string answer(std::string_view text, const BundleBody& body, const PreviewsBody& previews) {
  try {
    Request request = parse(text);
    if (request.kind == Kind::widgets) return widgetsReply(body());
    // Calling an empty std::function would throw, so an extension without previews yields an empty
    // list here.
    auto declared = [&] { return previews ? previews() : std::vector<Preview>(); };
    if (request.kind == Kind::previews) return previewsReply(declared());
    // Has to stand before the previews or widgets are declared, so that their code and their
    // providers run under the requested time. Leaving the try block releases the clock, also when
    // something throws.
    FixedClock clock(request.now);
    if (request.kind == Kind::preview) return previewAnswer(request, declared());
    return entriesAnswer(request, body());
  } catch (const std::exception& error) {
    return errorReply(error.what());
  }
}

namespace {

void serveWith(int connection, const BundleBody& body, const PreviewsBody& previews,
               const HostSettings& settings) {
  LineReader reader(connection);
  while (auto request = reader.next()) {
    // Seeding before each request, not once per connection, keeps a reply from depending on how
    // many random numbers earlier requests drew.
    if (settings.seed) foundation::systemRandom::seed(*settings.seed);
    // A refusal by settings comes before everything else, then the length, and only then is the
    // text parsed. Each branch gives one reply, so the host is not left waiting. The size named in
    // the message has to match kMaximumRequestSize.
    std::string reply = settings.refusal   ? errorReply(*settings.refusal)
                        : request->tooLong ? errorReply("the request is longer than 64 KiB")
                                           : answer(request->text, body, previews);
    reply += '\n';
    if (!sendAll(connection, reply)) return;
  }
}

}  // namespace

// Uses default settings, so no environment variable is read here, nothing is seeded and nothing is
// refused beforehand. The connection stays open for the caller to close, whereas run() closes its
// own.
void serve(int connection, const BundleBody& body, const PreviewsBody& previews) {
  serveWith(connection, body, previews, HostSettings{});
}

void run(const BundleBody& body, const PreviewsBody& previews) {
  // Read before the first request, so that the OS version, the locale and the write ban are in
  // place before any widget code is called from the loop.
  const HostSettings settings = hostSettings();
  std::optional<int> connection = connectionFromEnvironment();
  if (!connection) {
    std::fprintf(stderr, "no connection to a widget host: %s names no descriptor\n",
                 variable::kConnection);
    return;
  }
  serveWith(*connection, body, previews, settings);
  ::close(*connection);
}

}  // namespace widgetkit::hostLoop
