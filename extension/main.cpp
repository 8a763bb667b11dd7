#include "extension/TovelWidgetsBundle.h"

// The process entry: the host drives everything from here on.
int main() {
  tovel::TovelWidgetsBundle::main();
  return 0;
}
