#include "tools/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "cli/Failure.h"
#include "terminal/Excerpt.h"
#include "tools/BinaryPropertyList.h"
#include "tools/PropertyListValue.h"
#include "tools/XMLPropertyList.h"

namespace tools {
namespace {

using foundation::UserDefaults;

struct NodeFree {
  void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeFree>;

struct MallocFree {
  void operator()(void* pointer) const { std::free(pointer); }
};

// libplist takes texts as C strings and writes XML of their bytes as they are.
bool isCarried(const std::string& text) {
  return isCarriedAsText(text);
}

// A carriage return stays one only as a character reference: a reader of XML turns a raw one
// into a line feed. libplist writes line feeds alone, so every carriage return is a text's.
std::string withCarriageReturnsKept(std::string_view xml) {
  std::string kept;
  kept.reserve(xml.size());
  for (char c : xml) {
    if (c == '\r')
      kept += "&#13;";
    else
      kept += c;
  }
  return kept;
}

const char* carriedText(const std::string& text, const std::string& key) {
  if (!isCarried(text))
    throw cli::Failure(cli::ExitStatus::failure,
                       "the value of " + terminal::excerpt(key) +
                           " holds a text a property list cannot carry (not UTF-8, or a control "
                           "character)");
  return text.c_str();
}

// Hands `item` to `dictionary` under `name`, or frees it when the name cannot be carried.
void setItem(plist_t dictionary, const std::string& name, plist_t item) {
  Node owned(item);
  const char* carried = carriedText(name, name);
  plist_dict_set_item(dictionary, carried, owned.release());
}

plist_t stringNode(const std::string& text, const std::string& key) {
  return plist_new_string(carriedText(text, key));
}

plist_t node(const UserDefaults::Value& value, const std::string& key) {
  if (const auto* integer = std::get_if<std::int64_t>(&value))
    return plist_new_uint(std::uint64_t(*integer));  // libplist keeps signed values this way
  if (const auto* real = std::get_if<double>(&value)) return plist_new_real(*real);
  if (const auto* boolean = std::get_if<bool>(&value)) return plist_new_bool(*boolean);
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (!isCarried(*text)) return plist_new_data(text->data(), text->size());
    return stringNode(*text, key);
  }
  if (const auto* data = std::get_if<foundation::Data>(&value))
    return plist_new_data(data->bytes(), data->size());
  if (const auto* array = std::get_if<UserDefaults::Array>(&value)) {
    Node list(plist_new_array());
    for (const auto& element : *array)
      plist_array_append_item(list.get(), stringNode(element, key));
    return list.release();
  }
  Node dictionary(plist_new_dict());
  for (const auto& [name, element] : std::get<UserDefaults::Dictionary>(value)) {
    Node item(stringNode(element, key));
    plist_dict_set_item(dictionary.get(), carriedText(name, key), item.release());
  }
  return dictionary.release();
}

}  // namespace

ExportedPropertyList xmlPropertyList(const std::vector<UserDefaults::Entry>& entries) {
  ExportedPropertyList exported;
  Node root(plist_new_dict());
  for (const auto& entry : entries) {
    const auto* text = std::get_if<std::string>(&entry.value);
    if (text && !isCarried(*text)) exported.textsAsData.push_back(entry.key);
    setItem(root.get(), entry.key, node(entry.value, entry.key));
  }
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  if (!xml) throw cli::Failure(cli::ExitStatus::failure, "cannot write the property list");
  std::unique_ptr<char, MallocFree> owned(xml);
  exported.xml = withCarriageReturnsKept(std::string_view(xml, length));
  return exported;
}

std::vector<UserDefaults::Entry> entriesOfPropertyList(std::string_view bytes) {
  // Room for every file that names each object once, and for much sharing in a small one; never
  // for a few hundred bytes that name one object millions of times.
  constexpr std::size_t kLeeway = std::size_t(64) << 20;
  constexpr std::size_t kGrowth = 16;
  ExpansionBudget budget(
      std::min(UserDefaults::valueLengthLimit(), kLeeway + kGrowth * bytes.size()));
  if (isBinaryPropertyList(bytes)) return entriesOfBinaryPropertyList(bytes, budget);
  return entriesOfXMLPropertyList(bytes, budget);
}

}  // namespace tools
