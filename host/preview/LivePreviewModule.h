#pragma once

#include <string>

#include "host/preview/LivePreview.h"

namespace host::preview {

inline constexpr const char* kLivePreviewModuleFile = "widgethost-preview.so";
// The module's one exported function:
//   int widgethostLivePreview(const HostOptions*, const PhoneSettings*, const LivePreviewOptions*,
//                             std::string* reason)
// answering one of these, with the reason of a failure.
inline constexpr const char* kLivePreviewSymbol = "widgethostLivePreview";
inline constexpr int kPreviewServed = 0;
inline constexpr int kPreviewFailed = 1;
inline constexpr int kPreviewBadUsage = 2;

using LivePreviewEntry = int (*)(const HostOptions*, const PhoneSettings*,
                                 const LivePreviewOptions*, std::string*);

}  // namespace host::preview
