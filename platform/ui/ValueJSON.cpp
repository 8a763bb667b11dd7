/*
 * Turns argument values into JSON by recursing over the variant and passing each piece to a
 * writer. Both entry points go through one place that turns the writer's std::invalid_argument
 * into ArchiveError.
 */
#include "platform/ui/ValueJSON.h"

#include <stdexcept>
#include <variant>

#include "platform/ui/Archive.h"
#include "platform/ui/Overloaded.h"

namespace ui {
namespace {

// Nested values recurse here and not through write, so one handler around the outermost call
// covers every depth.
void writeUnchecked(foundation::JSONWriter& writer, const Value& value) {
  std::visit(Overloaded{
                 [&](std::nullptr_t) { writer.null(); },
                 [&](bool b) { writer.boolean(b); },
                 [&](double d) { writer.number(d); },
                 [&](const std::string& s) { writer.string(s); },
                 [&](const Value::Array& array) {
                   writer.beginArray();
                   for (const Value& element : array) writeUnchecked(writer, element);
                   writer.endArray();
                 },
                 [&](const Value::Object& object) {
                   writer.beginObject();
                   for (const auto& [name, member] : object) {
                     writer.key(name);
                     writeUnchecked(writer, member);
                   }
                   writer.endObject();
                 },
             },
             value.storage());
}

}  // namespace

void write(foundation::JSONWriter& writer, const Value& value) {
  // Pieces are passed on as they are reached, so on a throw the writer has already received those
  // before the bad value; its output is not a complete document.
  try {
    writeUnchecked(writer, value);
  } catch (const std::invalid_argument&) {
    throw ArchiveError("view archive: a text that is not UTF-8 or a number that is not finite");
  }
}

std::string jsonText(const Value& value) {
  foundation::JSONWriter writer;
  write(writer, value);
  return std::move(writer).text();
}

}  // namespace ui
