/*
 * Finds record members and node arguments by one linear scan, in which the first of several equal
 * keys wins.
 */
#include "platform/ui/Value.h"

#include "platform/ui/Node.h"

namespace ui {
namespace {

const Value& memberOf(const Value::Object& object, std::string_view key) {
  // Static, so that the reference returned for a missing key outlives the call.
  static const Value kNull;
  for (const auto& [name, value] : object)
    if (name == key) return value;
  return kNull;
}

}  // namespace

const Value& Value::operator[](std::string_view key) const {
  static const Object kEmpty;
  const Object* object = as<Object>();
  return memberOf(object ? *object : kEmpty, key);
}

const Value& Node::argument(std::string_view key) const {
  return memberOf(arguments, key);
}

}  // namespace ui
