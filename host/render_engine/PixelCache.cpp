/*
 * Stores decoded images as raw pixel files named by the SHA-256 of their source bytes, and hands
 * them back as Cairo surfaces laid straight over a memory mapping. PixelCache::open picks and
 * checks the folder; find and keep then share only its path and the file layout, a header followed
 * by the rows. What keep writes into the header is what fits later compares, so a change to one
 * needs the same change in the other. File errors end as an empty optional, a null surface or an
 * image not kept.
 */
#include "host/render_engine/PixelCache.h"

#include <fcntl.h>
#include <nettle/sha2.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/support/FileDescriptor.h"
#include "host/support/FileTarget.h"

namespace host::render::engine {
namespace {

namespace fs = std::filesystem;

// What stands before the pixels; 64 bytes, so that the rows that follow start aligned.
struct Header {
  char magic[16];
  // Repeated here although the file name carries it too, so that a file copied to another name is
  // not taken for that asset.
  AssetHash hash;
  std::int32_t format;
  std::int32_t width;
  std::int32_t height;
  std::int32_t stride;
};
// 16 + 32 + 4 * 4 bytes leave no padding, so the struct can be written and mapped back as plain
// bytes.
static_assert(sizeof(Header) == 64);
// Fifteen characters and the closing NUL fill the array, and all sixteen bytes are compared.
constexpr char kMagic[16] = "widgethost px 1";

bool isOwnFolder(const fs::path& folder) {
  struct stat info {};
  // lstat looks at the name itself, so a link to a folder fails S_ISDIR.
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

bool makeFolder(const fs::path& folder) {
  // Makes one level only: a missing parent is a failure. EEXIST counts as made whatever stands
  // there, even a plain file, which is why open follows up with isOwnFolder for its own two
  // folders.
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

std::optional<fs::path> cacheRoot() {
  // An empty or relative value is passed over: with XDG_CACHE_HOME=cache and HOME=/home/u the root
  // is /home/u/.cache.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return fs::path(xdg);
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return fs::path(home) / ".cache";
  return std::nullopt;
}

bool fits(const Header& header, const AssetHash& hash, std::size_t fileSize) {
  const auto format = cairo_format_t(header.format);
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.hash != hash ||
      (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) || header.width <= 0 ||
      header.height <= 0 || header.stride != cairo_format_stride_for_width(format, header.width))
    return false;
  // An exact match, so that Cairo never reads past the end of a file cut short: 100 x 50 ARGB32
  // pixels have a stride of 400 and need 64 + 400 * 50 = 20064 bytes.
  return fileSize == sizeof(Header) + std::size_t(header.stride) * std::size_t(header.height);
}

struct Mapping {
  void* address = nullptr;
  std::size_t size = 0;
};

// A surface over the mapped pixels, which it unmaps when it goes.
CairoSurfacePtr surfaceOver(const Mapping& mapping) {
  // Cairo tells user data apart by the key's address, so its contents do not matter.
  static const cairo_user_data_key_t kMapping{};
  const auto* header = static_cast<const Header*>(mapping.address);
  CairoSurfacePtr surface(cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(mapping.address) + sizeof(Header), cairo_format_t(header->format),
      header->width, header->height, header->stride));
  // The copy on the heap outlives this call; once attached, it is released by Cairo together with
  // the surface.
  auto* owned = new Mapping(mapping);
  auto unmap = [](void* data) {
    auto* held = static_cast<Mapping*>(data);
    ::munmap(held->address, held->size);
    delete held;
  };
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface.get(), &kMapping, owned, unmap) != CAIRO_STATUS_SUCCESS) {
    // On either failure Cairo has not taken the callback over, so it is run here by hand, once.
    unmap(owned);
    return nullptr;
  }
  return surface;
}

}  // namespace

AssetHash assetHash(std::string_view bytes) {
  AssetHash hash{};
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  sha256_digest(&context, hash.size(), hash.data());
  return hash;
}

std::optional<PixelCache> PixelCache::open() {
  const std::optional<fs::path> root = cacheRoot();
  if (!root) return std::nullopt;
  const fs::path program = *root / "widgethost";
  const fs::path folder = program / "decoded-images";
  // The cache root may be a link the user made; the folders inside are this program's own.
  if (!makeFolder(*root) || !makeFolder(program) || !isOwnFolder(program) || !makeFolder(folder) ||
      !isOwnFolder(folder))
    return std::nullopt;
  return PixelCache(folder);
}

fs::path PixelCache::fileFor(const AssetHash& hash) const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name;
  // The high half comes first: 0xa7 becomes "a7", and 32 bytes make 64 digits.
  for (std::uint8_t byte : hash) name += {kDigits[byte >> 4], kDigits[byte & 15]};
  return folder_ / (name + ".pixels");
}

CairoSurfacePtr PixelCache::find(const AssetHash& hash) const {
  // The checks below ask this descriptor and not the path, so they hold for the very file that is
  // mapped, even if the name is replaced meanwhile.
  const FileDescriptor file(::open(fileFor(hash).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_uid != ::geteuid() || std::size_t(info.st_size) < sizeof(Header))
    return nullptr;
  // Mapped in whole, read-only: populating a writable private mapping would copy every page.
  const Mapping mapping{::mmap(nullptr, std::size_t(info.st_size), PROT_READ,
                               MAP_PRIVATE | MAP_POPULATE, file.get(), 0),
                        std::size_t(info.st_size)};
  if (mapping.address == MAP_FAILED) return nullptr;
  // Cairo takes the pixels as writable, though it only reads them: a write would land in a copy
  // of the page, never in the file.
  if (::mprotect(mapping.address, mapping.size, PROT_READ | PROT_WRITE) != 0) {
    ::munmap(mapping.address, mapping.size);
    return nullptr;
  }
  // The size check before mapping guarantees a whole header to read here.
  if (!fits(*static_cast<const Header*>(mapping.address), hash, mapping.size)) {
    ::munmap(mapping.address, mapping.size);
    return nullptr;
  }
  // From here the surface owns the mapping, or surfaceOver has already released it; find must not
  // unmap it again.
  return surfaceOver(mapping);
}

void PixelCache::keep(const AssetHash& hash, cairo_surface_t* decoded) const {
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.hash = hash;
  header.format = cairo_image_surface_get_format(decoded);
  header.width = cairo_image_surface_get_width(decoded);
  header.height = cairo_image_surface_get_height(decoded);
  header.stride = cairo_image_surface_get_stride(decoded);
  // Rows are kept with their stride, padding included, since find lays a surface over them
  // unchanged.
  const std::size_t size = std::size_t(header.stride) * std::size_t(header.height);
  try {
    FileTarget target(fileFor(hash), LinkPolicy::replace);
    if (std::fwrite(&header, sizeof header, 1, target.stream()) != 1 ||
        std::fwrite(cairo_image_surface_get_data(decoded), 1, size, target.stream()) != size)
      target.fail();
    target.commit();
  } catch (const FileError&) {
  }
}

}  // namespace host::render::engine
