#include "devserver/DemoPhotoCache.h"

#include <cstdint>
#include <iostream>
#include <string_view>

#include "devserver/KeyCache.h"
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

void putNumber(std::string& out, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
}

void putText(std::string& out, std::string_view text) {
  putNumber(out, static_cast<std::uint32_t>(text.size()));
  out.append(text);
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool skip(std::string_view expected) {
    if (rest_.substr(0, expected.size()) != expected) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  std::optional<std::uint32_t> number() {
    if (rest_.size() < 4) return std::nullopt;
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= std::uint32_t(static_cast<unsigned char>(rest_[i])) << (8 * i);
    rest_.remove_prefix(4);
    return n;
  }
  std::optional<std::string> text() {
    const auto size = number();
    if (!size || *size > rest_.size()) return std::nullopt;
    std::string out(rest_.substr(0, *size));
    rest_.remove_prefix(*size);
    return out;
  }
  bool atEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// A photograph whose bytes at least open as a JPEG and whose size is one a
// picture can have.
std::optional<DemoPhotos::Photo> readPhoto(Reader& in, const std::string& name) {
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
  Reader in(std::string_view(reinterpret_cast<const char*>(stored->data()), stored->size()));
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
  putText(out, key);
  putNumber(out, static_cast<std::uint32_t>(sets.size()));
  for (const auto& set : sets) {
    putText(out, set.picture.name);
    for (const auto* photo : {&set.picture, &set.avatar, &set.thumbnail}) {
      putNumber(out, photo->width);
      putNumber(out, photo->height);
      putText(out, photo->jpeg);
    }
  }
  std::string why;
  if (!makeDevServerCacheDir(file.parent_path()))
    why = "no folder";
  else if (auto written = platform::writeFileAtomically(file, out, 0600); !written)
    why = written.error().localizedDescription();
  if (!why.empty())
    std::cerr << "devserver: cannot keep the demo photographs in " << file.string() << " (" << why << ")"
              << std::endl;
}

}  // namespace devserver
