#include "tools/PropertyList.h"

#include <plist/plist.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "cli/Failure.h"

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

[[noreturn]] void refuse(const std::string& reason) {
  throw cli::Failure(cli::ExitStatus::failure, reason);
}

// libplist takes texts as C strings and writes XML of their bytes as they are.
const char* carriedText(const std::string& text, const std::string& key) {
  if (text.find('\0') != std::string::npos || !simdjson::validate_utf8(text.data(), text.size()))
    refuse("the value of " + key +
           " holds a text a property list cannot carry (not UTF-8, or a NUL byte)");
  return text.c_str();
}

// Hands `item` to `dictionary` under `name`, or frees it when the name cannot be carried.
void setItem(plist_t dictionary, const std::string& name, plist_t item, const std::string& key) {
  Node owned(item);
  const char* carried = carriedText(name, key);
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
  if (const auto* text = std::get_if<std::string>(&value)) return stringNode(*text, key);
  if (const auto* data = std::get_if<foundation::Data>(&value))
    return plist_new_data(data->bytes(), data->size());
  if (const auto* array = std::get_if<UserDefaults::Array>(&value)) {
    Node list(plist_new_array());
    for (const auto& element : *array)
      plist_array_append_item(list.get(), stringNode(element, key));
    return list.release();
  }
  Node dictionary(plist_new_dict());
  for (const auto& [name, element] : std::get<UserDefaults::Dictionary>(value))
    setItem(dictionary.get(), name, stringNode(element, key), key);
  return dictionary.release();
}

// libplist reads integers into 64 unsigned bits and tells a negative one from one above the
// signed range only in the text it writes for them.
bool isAboveSignedRange(plist_t integer) {
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(integer, &xml, &length);
  std::unique_ptr<char, MallocFree> owned(xml);
  return xml && std::string_view(xml, length).find("<integer>-") == std::string_view::npos;
}

std::string stringOf(plist_t node) {
  std::uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  return std::string(text ? text : "", text ? length : 0);
}

// The texts of an array or of a dictionary's values; none when one is no text.
std::optional<UserDefaults::Value> textContainer(plist_t container) {
  if (plist_get_node_type(container) == PLIST_ARRAY) {
    UserDefaults::Array texts;
    for (std::uint32_t i = 0, count = plist_array_get_size(container); i < count; ++i) {
      plist_t element = plist_array_get_item(container, i);
      if (plist_get_node_type(element) != PLIST_STRING) return std::nullopt;
      texts.push_back(stringOf(element));
    }
    return texts;
  }
  UserDefaults::Dictionary texts;
  plist_dict_iter iterator = nullptr;
  plist_dict_new_iter(container, &iterator);
  std::unique_ptr<void, MallocFree> ownedIterator(iterator);
  for (;;) {
    char* name = nullptr;
    plist_t element = nullptr;
    plist_dict_next_item(container, iterator, &name, &element);
    std::unique_ptr<char, MallocFree> ownedName(name);
    if (!element) return texts;
    if (plist_get_node_type(element) != PLIST_STRING) return std::nullopt;
    texts.insert_or_assign(std::string(name), stringOf(element));
  }
}

UserDefaults::Value valueOf(plist_t node, const std::string& key) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t boolean = 0;
      plist_get_bool_val(node, &boolean);
      return boolean != 0;
    }
    case PLIST_UINT: {
      std::uint64_t integer = 0;
      plist_get_uint_val(node, &integer);
      if (integer > std::uint64_t(std::numeric_limits<std::int64_t>::max()) &&
          isAboveSignedRange(node))
        refuse("the integer of " + key + " does not fit 64 signed bits");
      return std::int64_t(integer);
    }
    case PLIST_REAL: {
      double real = 0;
      plist_get_real_val(node, &real);
      return real;
    }
    case PLIST_STRING:
      return stringOf(node);
    case PLIST_DATA: {
      std::uint64_t length = 0;
      const char* bytes = plist_get_data_ptr(node, &length);
      return foundation::Data(bytes, bytes ? length : 0);
    }
    case PLIST_ARRAY:
    case PLIST_DICT:
      if (auto container = textContainer(node)) return *container;
      refuse("the value of " + key + " holds something other than texts");
    default:
      refuse("the value of " + key + " is of a kind the suite does not keep");
  }
}

}  // namespace

std::string xmlPropertyList(const std::vector<UserDefaults::Entry>& entries) {
  Node root(plist_new_dict());
  for (const auto& entry : entries)
    setItem(root.get(), entry.key, node(entry.value, entry.key), entry.key);
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  if (!xml) refuse("cannot write the property list");
  std::unique_ptr<char, MallocFree> owned(xml);
  return std::string(xml, length);
}

std::vector<UserDefaults::Entry> entriesOfPropertyList(std::string_view bytes) {
  plist_t parsed = nullptr;
  plist_from_memory(bytes.data(), std::uint32_t(bytes.size()), &parsed);
  Node root(parsed);
  if (!root) refuse("not a property list (XML or binary)");
  if (plist_get_node_type(root.get()) != PLIST_DICT)
    refuse("the property list's top level is not a dictionary");
  std::vector<UserDefaults::Entry> entries;
  plist_dict_iter iterator = nullptr;
  plist_dict_new_iter(root.get(), &iterator);
  std::unique_ptr<void, MallocFree> ownedIterator(iterator);
  for (;;) {
    char* name = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(root.get(), iterator, &name, &value);
    std::unique_ptr<char, MallocFree> ownedName(name);
    if (!value) break;
    entries.push_back({std::string(name), valueOf(value, name)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.key < b.key; });
  return entries;
}

}  // namespace tools
