#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgetkit/AnyWidgetConfiguration.h"

// The connection between the widget host and the extension process.
//
// The host starts the extension with one end of a stream socket pair open as the descriptor
// named by $WIDGETKIT_CONNECTION_FD, and the OS version the extension is to see in
// $WIDGETKIT_OS_VERSION ("X.Y" or "X.Y.Z"; unset means the newest), and the user's locale in
// $WIDGETKIT_LOCALE (a BCP 47 tag; unset means English). Every message, either way,
// is one compact JSON object followed by a line feed. JSON text escapes line feeds inside its
// strings, so a line feed only ever ends a message and each side frames in a few lines. A
// request is at most 64 KiB. The host sends one request at a time and reads its reply before
// the next; the extension answers each request with exactly one reply.
//
// Requests:
//   {"request": "widgets"}
//   {"request": "placeholder" | "snapshot" | "timeline", "kind": text,
//    "family": "systemSmall" | "systemMedium" | ..., "now": ISO-8601 | null}
// "now" fixes the clock for that request; null leaves the machine's clock running.
//
// Replies:
//   {"widgets": [{"kind": text, "displayName": text, "description": text,
//                 "families": [family names], "contentMarginsDisabled": bool}, ...]}
//   {"entries": [{"date": ISO-8601, "view": the view archive as a JSON string}, ...],
//    "policy": {"after": ISO-8601} for a timeline, null otherwise}
//   {"error": one line saying why the request was not answered}
//
// The extension never writes the protocol to its standard output, which stays free for the
// extension's own diagnostic line; the host captures that separately.
namespace widgetkit::hostLoop {

inline constexpr const char* kConnectionVariable = "WIDGETKIT_CONNECTION_FD";
inline constexpr const char* kOperatingSystemVariable = "WIDGETKIT_OS_VERSION";
inline constexpr const char* kLocaleVariable = "WIDGETKIT_LOCALE";
inline constexpr std::size_t kMaximumRequestSize = 64 * 1024;

// Reads the bundle's body afresh for every request, as the host may.
using BundleBody = std::function<std::vector<AnyWidgetConfiguration>()>;

// Serves the host on the connection it passed down, until the host closes it. Without a
// connection it says so on standard error and returns at once.
void run(const BundleBody& body);

// Serves requests on `connection` until the peer closes it or stops reading.
void serve(int connection, const BundleBody& body);

// The reply to one request (without its line feed).
std::string answer(std::string_view request, const BundleBody& body);

}  // namespace widgetkit::hostLoop
