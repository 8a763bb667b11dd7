/*
 * Copies the bytes into a buffer with zeroed padding behind them: 3 bytes take 67.
 */
#include "platform/foundation/Data.h"

namespace foundation {

Data::Data(const void* bytes, std::size_t count) {
  buffer_.reserve(count + kReadAheadPadding);
  const char* first = static_cast<const char*>(bytes);
  if (count > 0) buffer_.insert(buffer_.end(), first, first + count);
  buffer_.resize(count + kReadAheadPadding);
}

}  // namespace foundation
