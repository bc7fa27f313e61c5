/*
 * Encodes and decodes the fields of cache files and writes such files to disk. CacheFileReader
 * eats its view from the front, so fields must be read in the order they were put. The views it
 * returns, and the body from openSealedCacheFile, point into the caller's bytes and are valid only
 * as long as those are.
 */
#include "devserver/CacheFile.h"

#include <iostream>

#include "devserver/KeyCache.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Crypto.h"

namespace devserver {

namespace {
constexpr std::size_t kCacheFileDigestBytes = 32;
}  // namespace

void cacheFilePutNumber(std::string& out, std::uint32_t n) {
  // Lowest byte first: 258 is written as 02 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
}

void cacheFilePutText(std::string& out, std::string_view text) {
  // The length is cut to 32 bits, so a text must be shorter than 4 GiB.
  cacheFilePutNumber(out, static_cast<std::uint32_t>(text.size()));
  out.append(text);
}

bool CacheFileReader::skip(std::string_view expected) {
  if (!rest_.starts_with(expected)) return false;
  rest_.remove_prefix(expected.size());
  return true;
}

std::optional<std::uint32_t> CacheFileReader::number() {
  if (rest_.size() < 4) return std::nullopt;
  std::uint32_t n = 0;
  // Without the cast to unsigned char, a byte from 0x80 up could be sign-extended and set all the
  // higher bits.
  for (int i = 0; i < 4; ++i) n |= std::uint32_t(static_cast<unsigned char>(rest_[i])) << (8 * i);
  rest_.remove_prefix(4);
  return n;
}

std::optional<std::string_view> CacheFileReader::bytes(std::size_t size) {
  if (size > rest_.size()) return std::nullopt;
  const auto out = rest_.substr(0, size);
  rest_.remove_prefix(size);
  return out;
}

std::optional<std::string> CacheFileReader::text() {
  // The length stays consumed even when the bytes after it are cut short, so a failed read cannot
  // be retried.
  const auto size = number();
  if (!size) return std::nullopt;
  const auto out = bytes(*size);
  if (!out) return std::nullopt;
  return std::string(*out);
}

std::string sealedCacheFile(std::string_view magic, std::string_view key, std::string_view body) {
  std::string out(magic);
  cacheFilePutText(out, key);
  out += platform::asStringView(platform::sha256(body));
  out += body;
  return out;
}

std::optional<std::string_view> openSealedCacheFile(std::string_view file, std::string_view magic,
                                                    std::string_view key) {
  CacheFileReader in(file);
  // A key that cannot be read is an empty optional, which differs from any key and so is refused
  // here too.
  if (!in.skip(magic) || in.text() != key) return std::nullopt;
  const auto digest = in.bytes(kCacheFileDigestBytes);
  // bytes() has already stepped over the digest, so rest() is exactly the body that was hashed on
  // writing.
  if (!digest || platform::asStringView(platform::sha256(in.rest())) != *digest) return std::nullopt;
  return in.rest();
}

void keepDevServerCacheFile(const std::filesystem::path& file, std::string_view bytes,
                            std::string_view what) {
  std::string why;
  if (!makeDevServerCacheDir(file.parent_path()))
    why = "no folder";
  else if (auto written = platform::writeFileAtomically(file, bytes, 0600); !written)
    why = written.error().localizedDescription();
  if (!why.empty())
    std::cerr << "devserver: cannot keep " << what << " in " << file.string() << " (" << why << ")"
              << std::endl;
}

}  // namespace devserver
