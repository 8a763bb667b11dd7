/*
 * Turns a node tree into JSON text and back, with one recursion for each way, both led by the
 * schema's NodeType for the node's kind. encode checks each node before it writes that node and
 * measures the text once it is finished; decode bounds the size and the JSON nesting before it
 * walks the parsed document. Both recursions pass down one shared NodeCount, the depth and the
 * path from the root, and the first problem found ends the call by exception.
 */
#include "platform/ui/Archive.h"

#include <simdjson.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/JSONWriter.h"
#include "platform/ui/ArgumentKinds.h"
#include "platform/ui/NodeSchema.h"
#include "platform/ui/ValueJSON.h"

namespace ui::archive {
namespace {

using schema::Children;
using schema::NodeType;

// A node takes at most two JSON levels (its object, a list of children) and an argument two
// more (an edge list, a record of insets or a font).
constexpr std::size_t kMaxJSONDepth = 2 * kMaxDepth + 2;

// Never returns, so callers go on after a failed check without an else, as Members::require does
// when it dereferences its result.
[[noreturn]] void refuse(const std::string& problem, const std::string& where) {
  throw ArchiveError("view archive: " + problem + " at " + where);
}

std::string memberPath(const std::string& parent, std::string_view member) {
  return parent + "." + std::string(member);
}

// Paths grow from the root's "$": child 2 of a root list is "$.children[2]", and its content
// "$.children[2].content".
std::string elementPath(const std::string& parent, std::size_t index) {
  return parent + "[" + std::to_string(index) + "]";
}

// Counts the nodes read or written, refusing the one past the bound.
class NodeCount {
 public:
  // One count serves the whole tree, so it bounds the total and not the nodes of one branch: node
  // 1000 passes, node 1001 is refused.
  void add(const std::string& where) {
    if (++count_ > kMaxNodes) refuse("more than " + std::to_string(kMaxNodes) + " nodes", where);
  }

 private:
  std::size_t count_ = 0;
};

std::string kindName(const Node& node) {
  return std::string(names::name(node.kind));
}

// ---- encoding

void checkArguments(const Node& node, const NodeType& type, const std::string& where) {
  // The sizes must match before the loop, which indexes the node's arguments by the schema's
  // positions.
  if (node.arguments.size() != type.arguments.size())
    refuse("a " + kindName(node) + " node with other arguments than its type's", where);
  for (std::size_t i = 0; i < type.arguments.size(); ++i) {
    const auto& [name, value] = node.arguments[i];
    if (name != type.arguments[i].name)
      refuse("a " + kindName(node) + " node with other arguments than its type's", where);
    // The result is dropped: the call is here only for what it refuses, and writeNode writes the
    // node's own value.
    schema::canonicalArgument(type.arguments[i].kind, value, node.argument("key"),
                              memberPath(where, name));
  }
}

void checkChildCount(const Node& node, const NodeType& type, const std::string& where) {
  if (type.children == Children::list) return;
  // writeNode indexes the children by role, so a node with too few would be read past its end.
  if (node.children.size() != schema::childRoles(type.children).size())
    refuse("a " + kindName(node) + " node with the wrong number of children", where);
}

void writeNode(foundation::JSONWriter& writer, const Node& node, int depth, NodeCount& count,
               const std::string& where) {
  if (depth > kMaxDepth)
    refuse("a tree deeper than " + std::to_string(kMaxDepth) + " levels", where);
  count.add(where);
  // A kind missing from the name table has an empty name; it is refused before the schema is asked
  // for its type.
  if (names::name(node.kind).empty()) refuse("an unknown node type", where);
  const NodeType& type = schema::nodeType(node.kind);
  checkArguments(node, type, where);
  checkChildCount(node, type, where);

  writer.beginObject();
  writer.key("type");
  writer.string(names::name(node.kind));
  for (const auto& [name, value] : node.arguments) {
    writer.key(name);
    write(writer, value);
  }
  if (type.children == Children::list) {
    writer.key("children");
    writer.beginArray();
    for (std::size_t i = 0; i < node.children.size(); ++i)
      writeNode(writer, node.children[i], depth + 1, count,
                elementPath(memberPath(where, "children"), i));
    writer.endArray();
  } else {
    auto roles = schema::childRoles(type.children);
    for (std::size_t i = 0; i < roles.size(); ++i) {
      writer.key(roles[i]);
      writeNode(writer, node.children[i], depth + 1, count, memberPath(where, roles[i]));
    }
  }
  writer.endObject();
}

// ---- decoding

using Element = simdjson::dom::element;

// Each value_unsafe relies on the case just matched. The recursion needs no depth check of its
// own, since the parser has already bounded the nesting.
Value valueOf(Element element) {
  switch (element.type()) {
    case simdjson::dom::element_type::NULL_VALUE:
      return {};
    case simdjson::dom::element_type::BOOL:
      return bool(element.get_bool().value_unsafe());
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE:
      // Integers become doubles too, so one beyond 2^53 may be rounded: 9007199254740993 reads as
      // 9007199254740992.
      return element.get_double().value_unsafe();
    case simdjson::dom::element_type::STRING:
      return std::string(element.get_string().value_unsafe());
    case simdjson::dom::element_type::ARRAY: {
      Value::Array array;
      simdjson::dom::array entries = element.get_array().value_unsafe();
      for (Element entry : entries) array.push_back(valueOf(entry));
      return array;
    }
    case simdjson::dom::element_type::OBJECT: {
      Value::Object object;
      simdjson::dom::object fields = element.get_object().value_unsafe();
      // Repeated names are all kept here, in the archive's order; only a node's own members go
      // through the check in Members.
      for (auto field : fields) object.emplace_back(std::string(field.key), valueOf(field.value));
      return object;
    }
  }
  return {};
}

// The members of a node's object, each name at most once.
class Members {
 public:
  // Unknown names are not looked for as such. At most `expected` distinct members get in and the
  // reader requires each one it expects, so a stranger either exceeds the count here or leaves a
  // required member missing later.
  Members(simdjson::dom::object object, std::size_t expected, const std::string& where) {
    for (auto field : object) {
      if (find(field.key)) refuse("a node with a member given twice", where);
      if (members_.size() == expected) refuse("a node with members its type does not have", where);
      members_.emplace_back(field.key, field.value);
    }
  }

  std::optional<Element> find(std::string_view name) const {
    auto found = std::ranges::find(members_, name, &std::pair<std::string_view, Element>::first);
    if (found == members_.end()) return std::nullopt;
    return found->second;
  }

  Element require(std::string_view name, const std::string& where) const {
    auto member = find(name);
    if (!member) refuse("a node without its member " + std::string(name), where);
    return *member;
  }

 private:
  // Names and elements point into the parsed document, so they are valid only while decode's
  // parser lives.
  std::vector<std::pair<std::string_view, Element>> members_;
};

std::size_t memberCount(const NodeType& type) {
  // A list is one member however many children it holds: with two arguments and a list the count
  // is 1 + 2 + 1 = 4, the first 1 being "type".
  std::size_t children =
      type.children == Children::list ? 1 : schema::childRoles(type.children).size();
  return 1 + type.arguments.size() + children;
}

Node readNode(Element element, int depth, NodeCount& count, const std::string& where);

std::vector<Node> readChildren(const NodeType& type, const Members& members, int depth,
                               NodeCount& count, const std::string& where) {
  std::vector<Node> children;
  if (type.children == Children::list) {
    std::string listPath = memberPath(where, "children");
    simdjson::dom::array list;
    if (members.require("children", where).get_array().get(list))
      refuse("children that are not a list", listPath);
    // The size before the push is the index of the child being read, so it serves for the path.
    for (Element child : list)
      children.push_back(readNode(child, depth + 1, count, elementPath(listPath, children.size())));
    return children;
  }
  // Goes by the schema's order of roles, not the archive's, so each child lands at the index where
  // writeNode looks for its role.
  for (std::string_view role : schema::childRoles(type.children))
    children.push_back(
        readNode(members.require(role, where), depth + 1, count, memberPath(where, role)));
  return children;
}

Node readNode(Element element, int depth, NodeCount& count, const std::string& where) {
  // The parser's bound on JSON levels does not replace this check: 65 nodes nested by "content"
  // take only 65 of the 130 levels it allows.
  if (depth > kMaxDepth)
    refuse("a tree deeper than " + std::to_string(kMaxDepth) + " levels", where);
  count.add(where);
  simdjson::dom::object object;
  if (element.get_object().get(object)) refuse("a node that is not an object", where);
  std::string_view typeName;
  // A missing "type" and one that is not a text both end here, as the lookup's error carries
  // through the chain.
  if (object["type"].get_string().get(typeName)) refuse("a node without a type", where);
  const std::optional<NodeKind> kind = names::parse<NodeKind>(typeName);
  if (!kind) refuse("an unknown node type", where);
  Node node{*kind, {}, {}};
  const NodeType& type = schema::nodeType(*kind);

  Members members(object, memberCount(type), where);
  for (const schema::Argument& argument : type.arguments) {
    Value value = valueOf(members.require(argument.name, where));
    // The "key" lookup sees only arguments already added, so an argument that depends on "key"
    // must come after it in the schema's list.
    node.arguments.emplace_back(
        std::string(argument.name),
        schema::canonicalArgument(argument.kind, value, node.argument("key"),
                                  memberPath(where, argument.name)));
  }
  node.children = readChildren(type, members, depth, count, where);
  return node;
}

}  // namespace

std::string encode(const Node& root) {
  foundation::JSONWriter writer;
  NodeCount count;
  // The root is level 1, so level 64 is the deepest that passes.
  writeNode(writer, root, 1, count, "$");
  if (writer.text().size() > kMaxBytes)
    throw ArchiveError("view archive: the tree takes more than " + std::to_string(kMaxBytes) +
                       " bytes");
  return std::move(writer).text();
}

Node decode(std::string_view archive) {
  if (archive.size() > kMaxBytes)
    throw ArchiveError("view archive: larger than " + std::to_string(kMaxBytes) + " bytes");
  simdjson::dom::parser parser;
  // Allocating first sets the nesting limit for the parse. The minimum of 64 bytes gives an empty
  // archive a buffer as well, so that it fails as invalid JSON.
  if (parser.allocate(std::max<std::size_t>(archive.size(), 64), kMaxJSONDepth))
    throw ArchiveError("view archive: no memory to read it");
  // By default the parser copies the text into a padded buffer of its own, so the caller's view
  // needs no spare bytes after its end.
  auto document = parser.parse(archive.data(), archive.size());
  if (document.error() == simdjson::DEPTH_ERROR)
    throw ArchiveError("view archive: nested deeper than " + std::to_string(kMaxDepth) + " levels");
  if (document.error())
    throw ArchiveError(std::string("view archive: not valid JSON (") +
                       simdjson::error_message(document.error()) + ")");
  NodeCount count;
  // The parser ends with this call; the tree outlives it because valueOf copies every text into
  // the node's values.
  return readNode(document.value_unsafe(), 1, count, "$");
}

}  // namespace ui::archive
