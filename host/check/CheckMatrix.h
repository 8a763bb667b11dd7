#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/plan/PicturePlan.h"
#include "host/settings/PhoneSettings.h"

namespace host::check {

// Every setting the check draws the widgets in, each axis's values in the order reports list
// them; and the check's texts by name. Kinds and families list the widgets checked, all of
// them when empty.
struct CheckMatrix {
  std::vector<EntryRequest> requests;
  std::vector<foundation::OperatingSystemVersion> os;
  std::vector<RenderMode> modes;
  std::vector<Color> tints;  // of the accented pictures
  std::vector<DeviceProfile> devices;
  std::vector<ui::ColorScheme> appearances;
  std::vector<ui::ContentSizeCategory> textSizes;
  std::vector<foundation::Locale> locales;
  std::vector<std::string> texts;
  std::vector<std::string> kinds;
  std::vector<widgetkit::WidgetFamily> families;

  // The axes a plan draws the matrix with.
  PlanAxes axes() const;
  bool checks(const std::string& kind, widgetkit::WidgetFamily family) const;

  friend bool operator==(const CheckMatrix&, const CheckMatrix&) = default;
};

// The tinted home screen's light and dark accent colors the check draws with.
inline constexpr Color kLightTint{1, 1, 1};
inline constexpr Color kDarkTint{0x1F / 255.0, 0x3A / 255.0, 0x6B / 255.0};

// The whole matrix of a bundle translated into `localizations` besides English: every request,
// OS, mode and tint, device (one of those whose widgets are the same), appearance and text
// size, in English, those locales and, when none of them is, a right-to-left one.
CheckMatrix fullMatrix(const std::vector<std::string>& localizations);

// The matrix's axes by the names of their settings in JSON, in the order reports list them:
// kind, family, request, os, mode, tint, device, locale, appearance, textSize.
std::vector<std::string_view> matrixAxes();
// The values of an axis as the settings' JSON writes them.
std::vector<std::string> axisValues(const CheckMatrix& matrix, std::string_view axis);
// Sets an axis to the values given as the settings' JSON writes them; a SettingError naming a
// value that is none of the axis.
void setAxis(CheckMatrix& matrix, std::string_view axis, const std::vector<std::string>& values);

// Sets each axis `only` names to the values it gives: "textSize=large,accessibility5 locale=ar"
// (the settings' JSON names, a space between axes, a comma between values); `kind` and `family`
// pick the widgets. A UsageError for an axis the check does not vary or a value that is none
// of the axis.
void narrow(CheckMatrix& matrix, std::string_view only);

}  // namespace host::check
