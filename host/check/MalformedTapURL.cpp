#include "host/check/MalformedTapURL.h"

#include "host/check/TextLength.h"
#include "platform/foundation/URL.h"

namespace host::check {
namespace {

// The URL may hold the user's own text, so the finding gives its length, never the URL.
std::optional<Observation> observe(const CheckedPicture& picture) {
  if (!picture.result.url) return std::nullopt;
  const std::string& url = *picture.result.url;
  const auto parsed = foundation::URL::fromString(url);
  if (parsed && parsed->scheme()) return std::nullopt;
  return Observation{"the tap URL (" + std::to_string(characterCount(url)) + " characters) " +
                         (parsed ? "has no scheme" : "is no URL"),
                     1};
}

}  // namespace

const PictureRule kMalformedTapURL{
    {"tap-url-malformed", Severity::error, "Tap URL the phone cannot open",
     "The widget's tap URL is no absolute URL, so a tap leads nowhere."},
    &observe};

}  // namespace host::check
