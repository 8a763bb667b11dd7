#pragma once

// Everything a view of the system builds with.
#include "platform/ui/AnyView.h"
#include "platform/ui/Color.h"
#include "platform/ui/ConditionalContent.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModifiedContent.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/SomeView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewModifiers.h"
#include "platform/ui/ZStack.h"
