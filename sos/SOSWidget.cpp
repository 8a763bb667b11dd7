/*
 * Gives the shared SOS body the two artwork names of set 1.
 */
#include "sos/SOSWidget.h"

#include "sos/SOSArtworkBody.h"

namespace tovel {

ui::SomeView SOSWidget::body() const {
  return sosArtworkBody(widgetFamily(), "sos-s-1", "sos-l-1");
}

}  // namespace tovel
