/*
 * Turns requests into JSON text and the extension's replies into typed values, with a HostError at
 * the first thing that breaks the protocol. A request goes out through the process's exchange, the
 * reply is parsed by the one parser the client keeps, and the free functions below convert it
 * element by element. What the parser returns points into its own memory, so a reply has to be
 * converted into owned values before the next one is parsed.
 */
#include "host/extension/ExtensionClient.h"

#include <simdjson.h>

#include <algorithm>

#include "host/support/HostError.h"
#include "platform/foundation/JSONWriter.h"
#include "platform/ui/Archive.h"

namespace host {
namespace {

constexpr std::size_t kLongestQuotedReason = 200;

[[noreturn]] void garbage(std::string_view what) {
  throw HostError("the extension answered something that is not a reply: " + std::string(what));
}

// A reason from the extension, safe to print on one line.
std::string oneLine(std::string_view text) {
  std::string line(text.substr(0, kLongestQuotedReason));
  // Line feeds, tabs and other control characters become spaces. Bytes of UTF-8 text beyond ASCII
  // are negative where char is signed; without c >= 0 they would count as below the space and be
  // lost.
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c >= 0 && c < ' '; }, ' ');
  return line;
}

// The view points into the parser's memory, so callers copy or parse it at once. A missing key and
// a value of another type both surface as the one error tested here; an empty text passes.
std::string_view text(simdjson::dom::object object, std::string_view key) {
  std::string_view value;
  if (object[key].get_string().get(value))
    garbage("\"" + std::string(key) + "\" is missing or no text");
  return value;
}

foundation::Date date(simdjson::dom::object object, std::string_view key) {
  auto parsed = foundation::Date::fromISO8601(text(object, key));
  if (!parsed) garbage("\"" + std::string(key) + "\" is no ISO-8601 instant");
  return *parsed;
}

// Keeps the order and any duplicates of the reply, and accepts an empty array. One unknown name
// rejects the whole reply instead of being passed over.
std::vector<widgetkit::WidgetFamily> families(simdjson::dom::object widget) {
  simdjson::dom::array names;
  if (widget["families"].get_array().get(names)) garbage("a widget's families are missing");
  std::vector<widgetkit::WidgetFamily> result;
  for (simdjson::dom::element element : names) {
    std::string_view name;
    if (element.get_string().get(name)) garbage("a family is no text");
    auto family = widgetkit::widgetFamilyNamed(name);
    if (!family) garbage("unknown widget family");
    result.push_back(*family);
  }
  return result;
}

WidgetInfo widgetInfo(simdjson::dom::element element) {
  simdjson::dom::object widget;
  if (element.get_object().get(widget)) garbage("a widget is no object");
  WidgetInfo info{std::string(text(widget, "kind")),
                  std::string(text(widget, "displayName")),
                  std::string(text(widget, "description")),
                  families(widget),
                  false,
                  std::nullopt};
  if (widget["contentMarginsDisabled"].get_bool().get(info.contentMarginsDisabled))
    garbage("\"contentMarginsDisabled\" is missing or no boolean");
  // This key alone may be absent from a widget. Once present it has to be text: a null language
  // goes through text() and is refused.
  if (simdjson::dom::element language; !widget["language"].get(language))
    info.language = std::string(text(widget, "language"));
  return info;
}

PreviewInfo previewInfo(simdjson::dom::element element) {
  simdjson::dom::object preview;
  if (element.get_object().get(preview)) garbage("a preview is no object");
  PreviewInfo info{std::string(text(preview, "name")), families(preview), std::nullopt, false};
  simdjson::dom::element widget;
  // Unlike a widget's language, this key must be there: null says the preview shows no widget,
  // while leaving it out breaks the protocol.
  if (preview["widget"].get(widget)) garbage("a preview's \"widget\" is missing");
  if (!widget.is_null()) info.widgetKind = std::string(text(preview, "widget"));
  if (preview["contentMarginsDisabled"].get_bool().get(info.contentMarginsDisabled))
    garbage("\"contentMarginsDisabled\" is missing or no boolean");
  return info;
}

Entry entry(simdjson::dom::element element) {
  simdjson::dom::object object;
  if (element.get_object().get(object)) garbage("an entry is no object");
  Entry result{date(object, "date"), std::string(text(object, "view")), {}};
  // Decoded on arrival, so that an unreadable view fails its request rather than a later use of
  // the entry.
  try {
    result.view = ui::archive::decode(result.archive);
  } catch (const ui::ArchiveError& error) {
    throw HostError("the extension answered a view that cannot be read: " + oneLine(error.what()));
  }
  return result;
}

// Tells three cases apart: null gives no date, an object gives its "after" date, and a missing key
// or another type is an error.
std::optional<foundation::Date> policy(simdjson::dom::object reply) {
  simdjson::dom::element element;
  if (reply["policy"].get(element)) garbage("\"policy\" is missing");
  if (element.is_null()) return std::nullopt;
  simdjson::dom::object object;
  if (element.get_object().get(object)) garbage("\"policy\" is no object");
  return date(object, "after");
}

// One request for a family's view: `subjectKey` names what is asked for (a kind, a preview).
// Each element of the reply's array under `key`, converted; `what` names the list when it is
// not there.
template <class Convert>
auto listed(simdjson::dom::object reply, std::string_view key, std::string_view what,
            Convert convert) {
  simdjson::dom::array list;
  if (reply[key].get_array().get(list)) garbage("no " + std::string(what) + " list");
  // The element type comes from what convert returns; the call inside decltype is not carried out.
  // A conversion that throws below ends the loop, so no partial list gets out.
  std::vector<decltype(convert(simdjson::dom::element{}))> items;
  for (simdjson::dom::element element : list) items.push_back(convert(element));
  return items;
}

std::string familyRequest(std::string_view request, std::string_view subjectKey,
                          std::string_view subject, widgetkit::WidgetFamily family,
                          std::optional<foundation::Date> now) {
  foundation::JSONWriter json;
  json.beginObject();
  json.key("request");
  json.string(request);
  json.key(subjectKey);
  json.string(subject);
  json.key("family");
  json.string(widgetkit::name(family));
  // Written even without a clock, as null, so the request has the same four keys either way: a
  // preview "A" without one gives request "preview", name "A", the family and now null.
  json.key("now");
  if (now)
    json.string(now->iso8601());
  else
    json.null();
  json.endObject();
  return std::move(json).text();
}

std::string entriesRequest(EntryRequest request, std::string_view kind,
                           widgetkit::WidgetFamily family, std::optional<foundation::Date> now) {
  return familyRequest(name(request), "kind", kind, family, now);
}

std::string previewRequest(std::string_view previewName, widgetkit::WidgetFamily family,
                           std::optional<foundation::Date> now) {
  return familyRequest("preview", "name", previewName, family, now);
}

}  // namespace

bool PreviewInfo::supports(widgetkit::WidgetFamily family) const {
  return std::find(families.begin(), families.end(), family) != families.end();
}

bool WidgetInfo::supports(widgetkit::WidgetFamily family) const {
  return std::find(families.begin(), families.end(), family) != families.end();
}

struct ExtensionClient::ReplyParser {
  simdjson::dom::parser parser;

  simdjson::dom::object parse(const std::string& reply);
};

ExtensionClient::ExtensionClient(ExtensionProcess& process)
    : process_(process), parser_(std::make_unique<ReplyParser>()) {}

// Defaulted here, where ReplyParser is complete; unique_ptr cannot delete the type the header
// merely declares.
ExtensionClient::~ExtensionClient() = default;

simdjson::dom::object ExtensionClient::ReplyParser::parse(const std::string& reply) {
  simdjson::dom::object object;
  if (parser.parse(reply).get_object().get(object)) garbage("no JSON object");
  std::string_view refusal;
  // A refusal is looked for before the caller reads its own keys, so the extension's reason is
  // reported and not a missing list.
  if (!object["error"].get_string().get(refusal))
    throw HostError("the extension refused the request: " + oneLine(refusal));
  return object;
}

std::vector<WidgetInfo> ExtensionClient::widgets() {
  Exchange exchange = process_.exchange(R"({"request":"widgets"})");
  return listed(parser_->parse(exchange.reply), "widgets", "widget", widgetInfo);
}

EntriesResponse ExtensionClient::entries(EntryRequest request, std::string_view kind,
                                         widgetkit::WidgetFamily family,
                                         std::optional<foundation::Date> now) {
  Exchange exchange = process_.exchange(entriesRequest(request, kind, family, now));
  simdjson::dom::object reply = parser_->parse(exchange.reply);
  EntriesResponse response;
  response.entries = listed(reply, "entries", "entry", entry);
  response.reloadAfter = policy(reply);
  // A timeline may hold any number of entries, even none, but needs a reload date; every other
  // request must bring one entry, so 0 and 2 both fail.
  if (request == EntryRequest::timeline && !response.reloadAfter)
    garbage("a timeline without policy");
  if (request != EntryRequest::timeline && response.entries.size() != 1)
    garbage("not exactly one entry");
  response.standardOutput = std::move(exchange.standardOutput);
  return response;
}

std::vector<PreviewInfo> ExtensionClient::previews() {
  Exchange exchange = process_.exchange(R"({"request":"previews"})");
  return listed(parser_->parse(exchange.reply), "previews", "preview", previewInfo);
}

EntriesResponse ExtensionClient::previewEntries(std::string_view previewName,
                                                widgetkit::WidgetFamily family,
                                                std::optional<foundation::Date> now) {
  Exchange exchange = process_.exchange(previewRequest(previewName, family, now));
  simdjson::dom::object reply = parser_->parse(exchange.reply);
  EntriesResponse response;
  response.entries = listed(reply, "entries", "entry", entry);
  // policy() throws when the key is missing, so a preview's reply has to carry it as null. The
  // number of entries is not checked here.
  if (policy(reply)) garbage("a preview with a reload policy");
  response.standardOutput = std::move(exchange.standardOutput);
  return response;
}

}  // namespace host
