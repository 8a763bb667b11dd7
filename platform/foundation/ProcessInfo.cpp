/*
 * Parses, prints and stores the operating system version. The announced version is packed into one
 * atomic number, which operatingSystemVersion unpacks for each query; a negative number means none
 * was announced, and kNewest stands in.
 */
#include "platform/foundation/ProcessInfo.h"

#include <atomic>
#include <charconv>

namespace foundation {
namespace {

constexpr OperatingSystemVersion kNewest{18, 0, 0};

// Packed as major * 1e6 + minor * 1e3 + patch so that a reading is one atomic load.
std::atomic<long> announced{-1};

long pack(OperatingSystemVersion v) {
  // Reversible only for minor and patch parts from 0 to 999, the range parse admits: 17.4.1 packs
  // to 17004001 and unpacks to 17, 4 and 1.
  return long(v.majorVersion) * 1'000'000 + long(v.minorVersion) * 1'000 + v.patchVersion;
}

OperatingSystemVersion unpack(long packed) {
  return {int(packed / 1'000'000), int(packed / 1'000 % 1'000), int(packed % 1'000)};
}

}  // namespace

std::optional<OperatingSystemVersion> OperatingSystemVersion::parse(std::string_view text) {
  int parts[3] = {0, 0, 0};
  std::size_t count = 0;
  const char* cursor = text.data();
  const char* end = text.data() + text.size();
  while (count < 3) {
    auto [next, error] = std::from_chars(cursor, end, parts[count]);
    // from_chars accepts a minus sign, hence the check for negatives. An empty part, as at the end
    // of "18.", fails as a number.
    if (error != std::errc() || next == cursor || parts[count] < 0 || parts[count] > 999)
      return std::nullopt;
    ++count;
    cursor = next;
    if (cursor == end) return OperatingSystemVersion{parts[0], parts[1], parts[2]};
    if (*cursor != '.') return std::nullopt;
    ++cursor;
  }
  return std::nullopt;
}

std::string OperatingSystemVersion::text() const {
  std::string out = std::to_string(majorVersion) + "." + std::to_string(minorVersion);
  if (patchVersion != 0) out += "." + std::to_string(patchVersion);
  return out;
}

namespace processInfo {

OperatingSystemVersion operatingSystemVersion() {
  // Relaxed order is enough, as the number carries the whole version and guards no other data.
  long packed = announced.load(std::memory_order_relaxed);
  return packed < 0 ? kNewest : unpack(packed);
}

bool isOperatingSystemAtLeast(OperatingSystemVersion version) {
  // Compares major, then minor, then patch as numbers, so 17.10 is at least 17.9.
  return operatingSystemVersion() >= version;
}

void announceOperatingSystemVersion(OperatingSystemVersion version) {
  announced.store(pack(version), std::memory_order_relaxed);
}

}  // namespace processInfo
}  // namespace foundation
