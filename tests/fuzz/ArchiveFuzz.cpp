// The view archive reader on any bytes: it refuses with an ArchiveError of one line or gives a
// tree, and a tree it gives writes back to an archive that reads as the same tree and writes
// as the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Archive.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using tests::require;
  std::string_view archive(reinterpret_cast<const char*>(bytes), size);
  ui::Node tree;
  try {
    tree = ui::archive::decode(archive);
  } catch (const ui::ArchiveError& error) {
    require(std::string_view(error.what()).find_first_of("\r\n") == std::string_view::npos,
            "an archive error is one line");
    return 0;
  }
  std::string written;
  try {
    written = ui::archive::encode(tree);
  } catch (const ui::ArchiveError&) {
    require(false, "a tree read from an archive can be written");
  }
  ui::Node again;
  try {
    again = ui::archive::decode(written);
  } catch (const ui::ArchiveError&) {
    require(false, "a written archive reads back");
  }
  require(again == tree, "a written archive reads back as the same tree");
  require(ui::archive::encode(again) == written, "writing is stable");
  return 0;
}
