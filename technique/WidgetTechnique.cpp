#include "technique/WidgetTechnique.h"
