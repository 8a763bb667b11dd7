#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ui {

// A plain argument value of a view node, as the archive carries it: null, boolean, number,
// text, list or ordered record.
class Value {
 public:
  using Array = std::vector<Value>;
  using Object = std::vector<std::pair<std::string, Value>>;
  using Storage = std::variant<std::nullptr_t, bool, double, std::string, Array, Object>;

  Value() : storage_(nullptr) {}
  Value(std::nullptr_t) : storage_(nullptr) {}
  Value(bool b) : storage_(b) {}
  Value(double d) : storage_(d) {}
  Value(int i) : storage_(double(i)) {}
  Value(const char* s) : storage_(std::string(s)) {}
  Value(std::string s) : storage_(std::move(s)) {}
  Value(Array a) : storage_(std::move(a)) {}
  Value(Object o) : storage_(std::move(o)) {}

  const Storage& storage() const { return storage_; }
  bool isNull() const { return std::holds_alternative<std::nullptr_t>(storage_); }
  template <typename T>
  const T* as() const {
    return std::get_if<T>(&storage_);
  }

  // The member `key` of a record; null when this is no record or has no such member.
  const Value& operator[](std::string_view key) const;

  friend bool operator==(const Value&, const Value&) = default;

 private:
  Storage storage_;
};

}  // namespace ui
