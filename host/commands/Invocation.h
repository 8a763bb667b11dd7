#pragma once

#include "host/extension/HostOptions.h"
#include "host/settings/PhoneSettings.h"

namespace host {

enum class OutputForm { text, json, tree };

// What a command runs with: the extension, where the widget is shown, and how to print.
struct Invocation {
  HostOptions host;
  PhoneSettings settings;
  OutputForm form = OutputForm::text;

  bool json() const { return form == OutputForm::json; }
};

}  // namespace host
