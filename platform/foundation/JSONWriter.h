#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Writes compact JSON text (RFC 8259) as it is told, one token at a time. It checks that the
// text it builds stays well formed: a member needs its key, containers close in order, and
// numbers and texts are ones JSON can carry. Misuse throws std::logic_error; a text that is
// not valid UTF-8 or a number that is not finite throws std::invalid_argument and writes
// nothing.
class JSONWriter {
 public:
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // The name of the next member of the innermost object.
  void key(std::string_view name);

  void string(std::string_view text);
  // Shortest text that reads back as the same double; integral values carry no ".0".
  void number(double value);
  void number(std::int64_t value);
  void boolean(bool value);
  void null();

  // True once one complete top-level value has been written.
  bool isComplete() const { return frames_.empty() && wroteTopLevel_; }
  const std::string& text() const& { return text_; }
  std::string text() && { return std::move(text_); }

 private:
  struct Frame {
    bool isObject = false;
    bool hasMembers = false;
    bool keyPending = false;
  };

  void beforeValue();
  void beginContainer(bool isObject, char opening);
  void endContainer(bool isObject, char closing);
  void appendQuoted(std::string_view text);

  std::string text_;
  std::vector<Frame> frames_;
  bool wroteTopLevel_ = false;
};

}  // namespace foundation
