/*
 * Writes a font as a record, custom before size.
 */
#include "platform/ui/Font.h"

namespace ui {

Value Font::value() const {
  return Value::Object{{"custom", name_}, {"size", size_}};
}

}  // namespace ui
