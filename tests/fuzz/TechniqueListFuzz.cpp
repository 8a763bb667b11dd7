// The stored technique list decoded whole and as the store reads it, in windows: any bytes give
// either the techniques, which encode and decode back to themselves, or the store's failure line,
// which is one line of valid UTF-8; and both readings give the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Data.h"
#include "platform/foundation/DecodingError.h"
#include "platform/foundation/JSONArrayDecoder.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"
#include "technique/WidgetTechnique.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using tovel::WidgetTechnique;
using Techniques = std::vector<WidgetTechnique>;

bool isValidUTF8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

bool sameTechniques(const Techniques& a, const Techniques& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].text != b[i].text || a[i].color != b[i].color ||
        a[i].url != b[i].url)
      return false;
  return true;
}

void checkFailureLine(const foundation::DecodingError& error) {
  using tests::require;
  std::string line = std::string(tovel::kDecodeFailurePrefix) + error.description();
  require(line.find_first_of("\r\n") == std::string::npos, "the failure line is one line");
  require(isValidUTF8(line), "the failure line is valid UTF-8");
}

// The techniques read in windows of `windowBytes`, or the description of their error.
std::pair<Techniques, std::string> readInWindows(std::string_view text, std::size_t windowBytes) {
  try {
    foundation::JSONArrayDecoder<WidgetTechnique> list(text, windowBytes);
    Techniques techniques;
    for (std::size_t i = 0; i < list.count(); ++i) techniques.push_back(list.item(i));
    return {techniques, ""};
  } catch (const foundation::DecodingError& error) {
    return {{}, error.description()};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using tests::require;
  foundation::Data data(bytes, size);
  // Windows from a byte to a few records long, so that they are cut everywhere.
  const auto windowed = readInWindows(data.view(), 1 + (size ? bytes[size - 1] % 200 : 0));
  Techniques techniques;
  try {
    techniques = foundation::JSONDecoder().decode<Techniques>(data);
  } catch (const foundation::DecodingError& error) {
    checkFailureLine(error);
    require(windowed.second == error.description(), "read in windows, the list fails alike");
    return 0;
  }
  require(windowed.second.empty() && sameTechniques(windowed.first, techniques),
          "read in windows, the list decodes alike");
  foundation::Data encoded = foundation::JSONEncoder().encode(techniques);
  Techniques again;
  try {
    again = foundation::JSONDecoder().decode<Techniques>(encoded);
  } catch (const foundation::DecodingError&) {
    require(false, "decoded techniques encode to JSON that decodes");
  }
  require(sameTechniques(again, techniques), "techniques survive encoding and decoding");
  return 0;
}
