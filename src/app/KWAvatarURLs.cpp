/*
 * Turns the bytes of an avatar id into a picture address by testing its possible forms in a fixed
 * order. Address text goes first, because its characters from byte 12 on would otherwise count as
 * an uploaded file's.
 */
#include "app/KWAvatarURLs.h"

#include <vector>

namespace tolvan {
namespace {

uint32_t bigEndian32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Path components with a single "/" between the parts.
std::string joined(std::string base, const std::vector<std::string>& parts) {
  // The base loses its trailing slashes and each part its outer ones, while inner slashes stay:
  // "a/" with "b/c/" and "5.jpg" gives "a/b/c/5.jpg".
  for (const auto& part : parts) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string_view p = part;
    while (!p.empty() && p.front() == '/') p.remove_prefix(1);
    while (!p.empty() && p.back() == '/') p.remove_suffix(1);
    if (p.empty()) continue;
    base += '/';
    base.append(p);
  }
  return base;
}

}  // namespace

std::optional<platform::URL> kwURLForAvatarId(std::string_view id, bool thumbnail,
                                              const KWAvatarURLBases& bases) {
  if (id.empty()) return std::nullopt;
  if (id.substr(0, 4) == "http") return platform::URL::parse(id);
  const bool uploaded = [&] {
    // The loop also stops at the id's end, so a 12-byte id is never taken as uploaded.
    for (size_t i = 12; i < 32 && i < id.size(); ++i)
      if (id[i] != 0) return true;
    return false;
  }();
  if (uploaded) {
    if (bases.fileServer.empty()) return std::nullopt;
    static const char kHex[] = "0123456789abcdef";
    std::string name;
    for (unsigned char c : id) {
      name.push_back(kHex[c >> 4]);
      name.push_back(kHex[c & 15]);
    }
    return platform::URL::parse(bases.fileServer + "/download/" + name + (thumbnail ? "_tn" : "") +
                                "?user_id=" + std::to_string(bases.viewerUserID));
  }
  if (id.size() < 12) return std::nullopt;
  const uint32_t a = bigEndian32(id, 4), b = bigEndian32(id, 8);
  if (b & 0x80000000u) {
    std::vector<std::string> parts;
    // Lowest group first, without zero padding, and the top group gets no folder: A = 1234567
    // gives folders 567 and 234, A = 1000 gives none.
    for (uint32_t m = a; m > 1000; m /= 1000) parts.push_back(std::to_string(m % 1000));
    parts.push_back(std::to_string(a) + "." + std::to_string(b) + ".jpg");
    return platform::URL::parse(joined(bases.customAvatarBase, parts));
  }
  const uint32_t picture = b & 0xFFFFFFu;
  if (picture == 0 || bases.cdn.empty()) return std::nullopt;
  return platform::URL::parse(joined(bases.cdn, {bases.systemAvatarPath, std::to_string(picture) + ".jpg"}));
}

}  // namespace tolvan
