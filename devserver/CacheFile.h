#pragma once
// The byte layout the devserver's cache files share (the demo photographs,
// the demo videos, the HLS loops): a file starts with its magic line, then
// fields one after another, where a number is a u32 (little-endian) and a
// text is its length as a number, then its bytes. A sealed file carries after
// its key the SHA-256 of the rest, so that a file changed anywhere reads as
// no file. A reader answers nothing once a field is missing or cut short:
// whatever a damaged file holds, it is made again, never read past its end.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

void cacheFilePutNumber(std::string& out, std::uint32_t n);
void cacheFilePutText(std::string& out, std::string_view text);

class CacheFileReader {
 public:
  explicit CacheFileReader(std::string_view bytes) : rest_(bytes) {}

  // Steps over `expected` when the bytes start with it.
  bool skip(std::string_view expected);
  std::optional<std::uint32_t> number();
  std::optional<std::string_view> bytes(std::size_t size);
  std::optional<std::string> text();
  std::string_view rest() const { return rest_; }
  bool atEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// `magic`, `key` as a text, the SHA-256 of `body`, then `body`.
std::string sealedCacheFile(std::string_view magic, std::string_view key, std::string_view body);
// The body of a sealed file of this magic and key, whole and unchanged.
std::optional<std::string_view> openSealedCacheFile(std::string_view file, std::string_view magic,
                                                    std::string_view key);

// Writes `bytes` as `file` in its cache folder (made when missing), owner
// only, whole or not at all (a temporary file renamed into place, so a
// process starting beside another never reads half of it). A file that
// cannot be kept costs the next process its making again, never this one its
// start: it is only told on standard error, naming `what` it would have held.
void keepDevServerCacheFile(const std::filesystem::path& file, std::string_view bytes, std::string_view what);

}  // namespace devserver
