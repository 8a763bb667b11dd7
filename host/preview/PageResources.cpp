#include "host/preview/PageResources.h"

namespace host::preview {

std::optional<PageFile> pageFileAt(std::string_view path) {
  if (path == "/") path = "/index.html";
  if (!path.starts_with('/')) return std::nullopt;
  const std::string_view name = path.substr(1);
  // The table is the whole namespace: a name is looked up, never joined to a folder.
  for (const PageFile& file : pageFiles())
    if (file.name == name) return file;
  return std::nullopt;
}

std::string_view contentType(std::string_view name) {
  if (name.ends_with(".html")) return "text/html; charset=utf-8";
  if (name.ends_with(".js")) return "text/javascript; charset=utf-8";
  if (name.ends_with(".css")) return "text/css; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace host::preview
