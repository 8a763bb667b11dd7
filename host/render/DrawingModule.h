#pragma once

#include <filesystem>
#include <string>

#include "host/render/RenderRequest.h"
#include "host/render/Rendering.h"
#include "host/support/FileTarget.h"

namespace host::render {

// The drawing module (Drawing.h) hands the host this table; host and module come from one
// build, so the types on either side are the same.
struct DrawingFunctions {
  // renderPNG without the exception: false, with the reason in `error`, where that throws
  // RenderError.
  bool (*renderPNG)(const RenderRequest& request, const std::filesystem::path& file,
                    LinkPolicy links, RenderResult& result, std::string& error);
  // Likewise render, writePNG of a picture and readPNG.
  bool (*render)(const RenderRequest& request, Rendering& rendering, std::string& error);
  bool (*writePNG)(const Picture& picture, const std::filesystem::path& file, LinkPolicy links,
                   std::string& error);
  bool (*readPNG)(const std::filesystem::path& file, Picture& picture, std::string& error);
  // Readies the fonts the bundle's views are drawn with, ahead of the first picture.
  void (*prepareFonts)(const std::filesystem::path& assetsDirectory);
};

inline constexpr const char* kDrawingModuleFile = "widgethost-drawing.so";
// The module's one exported function: `const DrawingFunctions* widgethostDrawingFunctions()`.
inline constexpr const char* kDrawingFunctionsSymbol = "widgethostDrawingFunctions";

}  // namespace host::render
