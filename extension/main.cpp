#include "extension/TovelWidgetsBundle.h"
#include "extension/Translations.h"

// The process entry: the host drives everything from here on.
int main() {
  foundation::mainBundle::setTranslations(tovel::translations());
  tovel::TovelWidgetsBundle::main();
  return 0;
}
