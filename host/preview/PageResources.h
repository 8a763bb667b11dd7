#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace host::preview {

// One of the page's own files, compiled into the host.
struct PageFile {
  std::string_view name;  // "index.html", "preview.js", ...
  std::string_view content;
};

const std::vector<PageFile>& pageFiles();

// The page file a request path names: "/" is index.html, "/NAME" one of the files by its exact
// name. Anything else, a path with "..", a second slash or an escape included, names none.
std::optional<PageFile> pageFileAt(std::string_view path);

// The Content-Type of a page file, by its extension.
std::string_view contentType(std::string_view name);

}  // namespace host::preview
