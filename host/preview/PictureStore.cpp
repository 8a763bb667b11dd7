/*
 * Keeps recent PNGs in a queue, oldest at the front, and turns each one's number into a link path
 * that find parses back.
 */
#include "host/preview/PictureStore.h"

#include <charconv>

namespace host::preview {
namespace {

constexpr std::string_view kPrefix = "/picture/";
constexpr std::string_view kSuffix = ".png";

}  // namespace

std::string PictureStore::store(std::string png) {
  const std::uint64_t number = next_++;
  bytes_ += png.size();
  pictures_.emplace_back(number, std::move(png));
  // Evicts from the front until both limits hold, but keeps the newest picture even when it alone
  // exceeds kCapacityBytes, so the path returned can be found.
  while (pictures_.size() > 1 && (pictures_.size() > kCapacity || bytes_ > kCapacityBytes)) {
    bytes_ -= pictures_.front().second.size();
    pictures_.pop_front();
  }
  return std::string(kPrefix) + std::to_string(number) + std::string(kSuffix);
}

std::optional<std::string> PictureStore::find(std::string_view path) const {
  if (!path.starts_with(kPrefix) || !path.ends_with(kSuffix)) return std::nullopt;
  const std::string_view digits =
      path.substr(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size());
  std::uint64_t number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole middle must be a number: "12x" stops early, and one too large gives an error.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  for (const auto& [stored, png] : pictures_)
    if (stored == number) return png;
  return std::nullopt;
}

}  // namespace host::preview
