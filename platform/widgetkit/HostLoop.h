#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgetkit/AnyWidgetConfiguration.h"
#include "platform/widgetkit/Preview.h"

// The connection between the widget host and the extension process.
//
// The host starts the extension with one end of a stream socket pair open as a descriptor, and
// says which one, and how the extension is to run, in the variables of
// platform/widgetkit_core/ExtensionEnvironment.h. Every message, either way, is one compact JSON
// object followed by a line feed. JSON text escapes line feeds inside its strings, so a line
// feed only ever ends a message and each side frames in a few lines. A request is at most
// 64 KiB. The host sends one request at a time and reads its reply before the next; the
// extension answers each request with exactly one reply.
//
// Requests:
//   {"request": "widgets"}
//   {"request": "placeholder" | "snapshot" | "timeline", "kind": text,
//    "family": "systemSmall" | "systemMedium" | ..., "now": ISO-8601 | null}
//   {"request": "previews"}
//   {"request": "preview", "name": text, "family": ..., "now": ISO-8601 | null}
// "now" fixes the clock for that request; null leaves the machine's clock running.
//
// Replies:
//   {"widgets": [{"kind": text, "displayName": text, "description": text,
//                 "language": the language tag those two are in,
//                 "families": [family names], "contentMarginsDisabled": bool}, ...]}
//   {"entries": [{"date": ISO-8601, "view": the view archive as a JSON string}, ...],
//    "policy": {"after": ISO-8601} for a timeline, null otherwise}
//   {"previews": [{"name": text, "families": [family names], "widget": kind or null,
//                  "contentMarginsDisabled": bool}, ...]}
//   (a preview is answered with entries, as a placeholder is, but with as many as it declares)
//   {"error": one line saying why the request was not answered}
//
// An extension built without previews lists none and refuses every preview request, so the
// shipping extension and its preview build speak the same protocol.
//
// The extension never writes the protocol to its standard output, which stays free for the
// extension's own diagnostic line; the host captures that separately.
namespace widgetkit::hostLoop {

inline constexpr std::size_t kMaximumRequestSize = 64 * 1024;

// Reads the bundle's body afresh for every request, as the host may.
using BundleBody = std::function<std::vector<AnyWidgetConfiguration>()>;
// The previews, declared afresh for every request as the body is; empty: there are none.
using PreviewsBody = std::function<std::vector<Preview>()>;

// Serves the host on the connection it passed down, until the host closes it. Without a
// connection it says so on standard error and returns at once.
void run(const BundleBody& body, const PreviewsBody& previews = {});

// Serves requests on `connection` until the peer closes it or stops reading.
void serve(int connection, const BundleBody& body, const PreviewsBody& previews = {});

// The reply to one request (without its line feed).
std::string answer(std::string_view request, const BundleBody& body,
                   const PreviewsBody& previews = {});

}  // namespace widgetkit::hostLoop
