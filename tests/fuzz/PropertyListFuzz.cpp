// A property list imported as defaults imports it: any bytes give either entries of the kinds
// the suite keeps, which export and import back to themselves, or one line saying why not,
// within the fuzzer's memory and time limits whatever the file names how often.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/Failure.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tools/PropertyList.h"

namespace {

using foundation::UserDefaults;

bool isKept(const UserDefaults::Value& value) {
  if (const auto* real = std::get_if<double>(&value)) return std::isfinite(*real);
  return true;
}

std::vector<UserDefaults::Entry> imported(std::string_view bytes) {
  try {
    return tools::entriesOfPropertyList(bytes);
  } catch (const cli::Failure& refused) {
    const std::string_view line = refused.what();
    tests::require(!line.empty() && line.find('\n') == std::string_view::npos,
                   "a refusal is one line");
    throw;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tests::require;
  std::vector<UserDefaults::Entry> entries;
  try {
    entries = imported(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const cli::Failure&) {
    return 0;
  }
  for (const auto& entry : entries) require(isKept(entry.value), "only finite reals are taken");
  tools::ExportedPropertyList exported = tools::xmlPropertyList(entries);
  require(exported.textsAsData.empty(), "every imported text exports as a text");
  std::vector<UserDefaults::Entry> again;
  try {
    again = tools::entriesOfPropertyList(exported.xml);
  } catch (const cli::Failure&) {
    require(false, "an export of imported entries imports");
  }
  require(again == entries, "imported entries export and import back to themselves");
  require(exported.xml.find('\r') == std::string::npos, "no carriage return is left raw");
  return 0;
}
