#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace foundation {

// A run of bytes, as the settings suite stores them and the coders read them. The buffer keeps
// `kReadAheadPadding` zero bytes past the end, so a parser may read ahead without a copy.
class Data {
 public:
  static constexpr std::size_t kReadAheadPadding = 64;

  Data() : buffer_(kReadAheadPadding) {}
  Data(const void* bytes, std::size_t count);
  explicit Data(std::string_view bytes) : Data(bytes.data(), bytes.size()) {}

  const char* bytes() const { return buffer_.data(); }
  std::size_t size() const { return buffer_.size() - kReadAheadPadding; }
  bool empty() const { return size() == 0; }
  std::string_view view() const { return {bytes(), size()}; }

  friend bool operator==(const Data& a, const Data& b) { return a.view() == b.view(); }

 private:
  std::vector<char> buffer_;
};

}  // namespace foundation
