#pragma once

#include <string>

#include "platform/ui/Value.h"

namespace ui {

// A font the text of a subtree is drawn in. Only custom fonts exist here: a font name as the
// platform knows it and a size in points.
class Font {
 public:
  static Font custom(std::string name, double size) { return Font(std::move(name), size); }

  const std::string& name() const { return name_; }
  double size() const { return size_; }
  Value value() const;  // {custom: name, size: points}

  friend bool operator==(const Font&, const Font&) = default;

 private:
  Font(std::string name, double size) : name_(std::move(name)), size_(size) {}
  std::string name_;
  double size_;
};

}  // namespace ui
