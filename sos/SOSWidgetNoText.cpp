/*
 * Gives the shared SOS body the two artwork names of set 2.
 */
#include "sos/SOSWidgetNoText.h"

#include "sos/SOSArtworkBody.h"

namespace tovel {

ui::SomeView SOSWidgetNoText::body() const {
  return sosArtworkBody(widgetFamily(), "sos-s-2", "sos-l-2");
}

}  // namespace tovel
