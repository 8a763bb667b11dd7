/*
 * Parses text into a URL by cutting it at its delimiters, then checking or percent-encoding each
 * piece. The fragment and query come off first, then the scheme, the authority after "//", and
 * what remains is the path. The pieces are views into the caller's text until they are encoded
 * into the URL's own strings, and the full text is built up alongside them in reading order.
 * Scheme, port and bracketed IP literal are only accepted or refused, while the other pieces have
 * bytes they may not hold escaped.
 */
#include "platform/foundation/URL.h"

#include <cstring>

namespace foundation {
namespace {

bool isAlpha(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool isOneOf(char c, const char* set) {
  // strchr also matches the terminating NUL, so without the first test a NUL byte would count as a
  // member of every set and go out unescaped.
  return c != '\0' && std::strchr(set, c) != nullptr;
}

bool isUnreserved(char c) {
  return isAlpha(c) || isDigit(c) || isOneOf(c, "-._~");
}
bool isSubDelimiter(char c) {
  return isOneOf(c, "!$&'()*+,;=");
}

// What each component holds besides percent-escapes.
enum class Component { userinfo, host, path, query, fragment };

// '%' is held by no component, so it passes only where startsEscape finds a whole escape.
bool mayHold(Component component, char c) {
  if (isUnreserved(c) || isSubDelimiter(c)) return true;
  switch (component) {
    case Component::userinfo:
      return c == ':';
    case Component::host:
      return false;
    case Component::path:
      return isOneOf(c, ":@/");
    case Component::query:
    case Component::fragment:
      return isOneOf(c, ":@/?");
  }
  return false;
}

bool startsEscape(std::string_view text, std::size_t at) {
  // Both digits must lie within the text: "%4" at the end is no escape, and its '%' becomes "%25".
  return at + 2 < text.size() && text[at] == '%' && isHexDigit(text[at + 1]) &&
         isHexDigit(text[at + 2]);
}

// Appends `text` to `out`, percent-encoding every byte `component` may not hold; escapes that
// are already there stay as written.
void appendEncoded(std::string_view text, Component component, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out.reserve(out.size() + text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Only the '%' of an escape needs startsEscape; its two hex digits then pass as unreserved.
    // "%2f" stays as it is, while "%zz" becomes "%25zz".
    if (mayHold(component, c) || startsEscape(text, i)) {
      out += c;
      continue;
    }
    // char may be signed, and a negative value would index outside kHex. The byte 0xC3 gives 12
    // and 3, so "%C3".
    auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
}

// dec-octet "." dec-octet "." dec-octet "." dec-octet, without leading zeros.
bool isIPv4Address(std::string_view text) {
  int octets = 0;
  while (true) {
    std::size_t length = 0;
    int value = 0;
    // Reads up to four digits so that a fourth is seen and refused below, while value stays at
    // most 9999.
    while (length < text.size() && length < 4 && isDigit(text[length]))
      value = value * 10 + (text[length++] - '0');
    if (length == 0 || length > 3 || value > 255 || (length > 1 && text[0] == '0')) return false;
    text.remove_prefix(length);
    if (++octets == 4) return text.empty();
    if (text.empty() || text.front() != '.') return false;
    text.remove_prefix(1);
  }
}

// Counts the 16-bit pieces of `text` (h16 groups separated by ':', the last one possibly an
// IPv4 address worth two); none when a group is malformed.
std::optional<int> countPieces(std::string_view text, bool mayEndInIPv4) {
  // An empty side of "::" is worth no pieces; an address that is empty altogether then fails the
  // count of eight.
  if (text.empty()) return 0;
  int pieces = 0;
  while (true) {
    auto colon = text.find(':');
    auto group = text.substr(0, colon);
    if (colon == std::string_view::npos && mayEndInIPv4 && group.find('.') != group.npos)
      return isIPv4Address(group) ? std::optional(pieces + 2) : std::nullopt;
    if (group.empty() || group.size() > 4) return std::nullopt;
    for (char c : group)
      if (!isHexDigit(c)) return std::nullopt;
    ++pieces;
    if (colon == std::string_view::npos) return pieces;
    text.remove_prefix(colon + 1);
  }
}

bool isIPv6Address(std::string_view text) {
  auto elision = text.find("::");
  // A malformed address yields no count, which compares unequal to 8.
  if (elision == std::string_view::npos) return countPieces(text, true) == 8;
  auto before = countPieces(text.substr(0, elision), false);
  auto after = countPieces(text.substr(elision + 2), true);
  // "::" stands for at least one zero group, hence at most seven others: "::1" has 0 + 1. A second
  // "::" leaves an empty group in the part after the first, which countPieces refuses.
  return before && after && *before + *after <= 7;
}

// IPvFuture = "v" 1*HEXDIG "." 1*( unreserved / sub-delims / ":" )
bool isIPvFuture(std::string_view text) {
  if (text.size() < 4 || (text[0] != 'v' && text[0] != 'V')) return false;
  auto dot = text.find('.');
  // The dot must be at index 2 or later, leaving at least one hex digit after the 'v'.
  if (dot == std::string_view::npos || dot < 2 || dot + 1 == text.size()) return false;
  for (char c : text.substr(1, dot - 1))
    if (!isHexDigit(c)) return false;
  for (char c : text.substr(dot + 1))
    if (!isUnreserved(c) && !isSubDelimiter(c) && c != ':') return false;
  return true;
}

// IP-literal = "[" ( IPv6address / IPvFuture ) "]"
bool isIPLiteral(std::string_view text) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
  auto inside = text.substr(1, text.size() - 2);
  return isIPv6Address(inside) || isIPvFuture(inside);
}

// scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." )
bool isScheme(std::string_view text) {
  if (text.empty() || !isAlpha(text.front())) return false;
  for (char c : text)
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
  return true;
}

// An empty port passes, so "//host:" is accepted and keeps its colon.
bool isPort(std::string_view text) {
  for (char c : text)
    if (!isDigit(c)) return false;
  return true;
}

// Splits `text` at the first `delimiter`: what follows it goes to the result, `text` keeps
// what comes before.
std::optional<std::string_view> splitOff(std::string_view& text, char delimiter) {
  auto at = text.find(delimiter);
  if (at == std::string_view::npos) return std::nullopt;
  auto rest = text.substr(at + 1);
  text = text.substr(0, at);
  return rest;
}

// The scheme, when the text before the first ':' is one. A ':' ahead of any '/' with no valid
// scheme before it has no reading: a relative path may not start with a segment holding ':'.
struct SchemeSplit {
  bool valid = true;
  std::optional<std::string_view> scheme;
};

SchemeSplit splitScheme(std::string_view& rest) {
  auto end = rest.find_first_of(":/");
  // A '/' before the first ':' makes the text a relative path: "./a:b" has no scheme, "a:b" has
  // scheme "a", and "1a:b" is refused.
  if (end == std::string_view::npos || rest[end] != ':') return {};
  auto scheme = rest.substr(0, end);
  if (!isScheme(scheme)) return {false, std::nullopt};
  rest = rest.substr(end + 1);
  return {true, scheme};
}

// authority = [ userinfo "@" ] host [ ":" port ], written into `out`; false when it has no
// reading. Returns the host through `host`.
bool appendAuthority(std::string_view authority, std::string& out, std::string& host) {
  // The last '@' ends the userinfo, and earlier ones are encoded as part of it: "a@b@c" becomes
  // "a%40b@c".
  auto at = authority.rfind('@');
  if (at != std::string_view::npos) {
    appendEncoded(authority.substr(0, at), Component::userinfo, out);
    out += '@';
    authority = authority.substr(at + 1);
  }
  std::string_view hostText = authority;
  std::optional<std::string_view> port;
  if (authority.starts_with('[')) {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    hostText = authority.substr(0, close + 1);
    auto after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return false;
    if (!after.empty()) port = after.substr(1);
    if (!isIPLiteral(hostText)) return false;
    // Copied as written, because appendEncoded would escape the brackets and colons.
    host = hostText;
  } else {
    // Cuts at the first ':', so in "a:b:1" the port is "b:1", which isPort refuses.
    port = splitOff(hostText, ':');
    if (hostText.find_first_of("[]@") != std::string_view::npos) return false;
    appendEncoded(hostText, Component::host, host);
  }
  if (port && !isPort(*port)) return false;
  out += host;
  if (port) {
    out += ':';
    out += *port;
  }
  return true;
}

}  // namespace

std::optional<URL> URL::fromString(std::string_view text) {
  if (text.empty()) return std::nullopt;
  URL url;
  std::string_view rest = text;
  // The fragment must go before the query, since a '?' after '#' belongs to the fragment: "a#b?c"
  // has no query. With both gone, splitScheme cannot mistake a ':' inside them for the end of a
  // scheme.
  auto fragment = splitOff(rest, '#');
  auto query = splitOff(rest, '?');

  auto scheme = splitScheme(rest);
  if (!scheme.valid) return std::nullopt;
  if (scheme.scheme) {
    url.scheme_ = std::string(*scheme.scheme);
    url.text_ = *url.scheme_ + ':';
  }

  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    auto pathStart = rest.find('/');
    auto authority = rest.substr(0, pathStart);
    // The path keeps its leading '/', and is empty when the authority runs to the end.
    rest = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
    url.text_ += "//";
    url.host_.emplace();
    if (!appendAuthority(authority, url.text_, *url.host_)) return std::nullopt;
  }

  appendEncoded(rest, Component::path, url.path_);
  url.text_ += url.path_;
  if (query) {
    // A bare '?' gives an empty query rather than none, so "a?" and "a" stay different URLs; '#'
    // works the same way below.
    url.query_.emplace();
    appendEncoded(*query, Component::query, *url.query_);
    url.text_ += '?' + *url.query_;
  }
  if (fragment) {
    url.fragment_.emplace();
    appendEncoded(*fragment, Component::fragment, *url.fragment_);
    url.text_ += '#' + *url.fragment_;
  }
  return url;
}

}  // namespace foundation
