#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>

namespace host::preview {

// The PNGs of the latest frames and timelines, each under a number of its own, so the page
// fetches them by link after the frame's JSON. Only the newest stay, at most kCapacity of them
// in at most kCapacityBytes (a longest timeline fits): a page that asks for an older one has
// drawn a newer frame since.
class PictureStore {
 public:
  static constexpr std::size_t kCapacity = 256;
  static constexpr std::size_t kCapacityBytes = 48 * 1024 * 1024;

  // The link path of the stored picture: "/picture/N.png".
  std::string store(std::string png);
  // The picture at a link path; none for one that is gone or was never given.
  std::optional<std::string> find(std::string_view path) const;

 private:
  std::deque<std::pair<std::uint64_t, std::string>> pictures_;
  std::size_t bytes_ = 0;
  std::uint64_t next_ = 1;
};

}  // namespace host::preview
