#include "extension/TovelWidgetsBundle.h"
#include "extension/TovelWidgetsPreviews.h"

// The preview build's entry: the shipping bundle, with the previews declared in code besides.
int main() {
  tovel::TovelWidgetsBundle::mainWithPreviews(&tovel::tovelWidgetsPreviews);
  return 0;
}
