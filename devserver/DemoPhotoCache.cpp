#include "devserver/DemoPhotoCache.h"

#include <cstdint>
#include <string_view>

#include "devserver/CacheFile.h"
#include "platform/foundation/AtomicFile.h"

namespace devserver {

namespace {

// "tolvan-demo-photos\n", then fields one after another: a text is its
// length (u32, little-endian) and its bytes; a number is a u32. The key, the
// count of sets, then per set its name and its three photographs (width,
// height, JPEG bytes).
constexpr std::string_view kMagic = "tolvan-demo-photos\n";
// Well above twelve sets of a 640-pixel picture, an avatar and a thumbnail.
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::uint32_t kMaxSets = 1024;
constexpr std::uint32_t kMaxCachedPhotoSide = 8192;

// A photograph whose bytes at least open as a JPEG and whose size is one a
// picture can have.
std::optional<DemoPhotos::Photo> readPhoto(CacheFileReader& in, const std::string& name) {
  const auto width = in.number(), height = in.number();
  auto jpeg = in.text();
  if (!width || !height || !jpeg || *width == 0 || *height == 0 || *width > kMaxCachedPhotoSide ||
      *height > kMaxCachedPhotoSide || jpeg->size() < 4 || jpeg->compare(0, 2, "\xff\xd8") != 0)
    return std::nullopt;
  return DemoPhotos::Photo{name, std::move(*jpeg), *width, *height};
}

}  // namespace

std::optional<std::vector<DemoPhotos::Set>> readDemoPhotoCache(const std::filesystem::path& file,
                                                               const std::string& key) {
  const auto stored = platform::readFile(file, kMaxFileBytes);
  if (!stored) return std::nullopt;
  CacheFileReader in(std::string_view(reinterpret_cast<const char*>(stored->data()), stored->size()));
  if (!in.skip(kMagic) || in.text() != key) return std::nullopt;
  const auto count = in.number();
  if (!count || *count == 0 || *count > kMaxSets) return std::nullopt;
  std::vector<DemoPhotos::Set> sets;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto name = in.text();
    if (!name) return std::nullopt;
    auto picture = readPhoto(in, *name);
    auto avatar = picture ? readPhoto(in, *name) : std::nullopt;
    auto thumbnail = avatar ? readPhoto(in, *name) : std::nullopt;
    if (!thumbnail) return std::nullopt;
    sets.push_back({std::move(*picture), std::move(*avatar), std::move(*thumbnail)});
  }
  if (!in.atEnd()) return std::nullopt;
  return sets;
}

void writeDemoPhotoCache(const std::filesystem::path& file, const std::string& key,
                         const std::vector<DemoPhotos::Set>& sets) {
  std::string out(kMagic);
  cacheFilePutText(out, key);
  cacheFilePutNumber(out, static_cast<std::uint32_t>(sets.size()));
  for (const auto& set : sets) {
    cacheFilePutText(out, set.picture.name);
    for (const auto* photo : {&set.picture, &set.avatar, &set.thumbnail}) {
      cacheFilePutNumber(out, photo->width);
      cacheFilePutNumber(out, photo->height);
      cacheFilePutText(out, photo->jpeg);
    }
  }
  keepDevServerCacheFile(file, out, "the demo photographs");
}

}  // namespace devserver
