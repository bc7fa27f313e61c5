/*
 * Turns an avatar id into a picture address in two steps: currentAvatarBases gathers the servers
 * and the viewer from the other managers, then the static urlForAvatarIdWithBases builds the
 * address from those values alone. The bases are gathered again for each lookup and nothing is
 * cached here. An empty file server, CDN or custom base means that server is unknown, and the id
 * forms that need it give no URL.
 */
#include "media/KWMediaManager.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "media/KWFileClientManager.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

uint32_t bigEndian32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  // The cast to unsigned char matters where char is signed: a byte of 0x80 or more would otherwise
  // be sign-extended and overwrite the bytes already read. The caller makes sure that four bytes
  // follow `at`.
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Path components with a single "/" between the parts.
std::string joined(std::string base, const std::vector<std::string>& parts) {
  for (const auto& part : parts) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string_view p = part;
    while (!p.empty() && p.front() == '/') p.remove_prefix(1);
    while (!p.empty() && p.back() == '/') p.remove_suffix(1);
    // A part that is empty or only slashes adds nothing, so an unset path leaves no double slash.
    // Slashes inside a part stay.
    if (p.empty()) continue;
    base += '/';
    base.append(p);
  }
  return base;
}

std::string configString(const KWServerConfigObj& config, const char* key) {
  auto value = config.valueForProperty(config.prefix() + "_" + key);
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

std::optional<platform::URL> KWMediaManager::urlForAvatarIdWithBases(std::string_view id, bool thumbnail,
                                                                     const AvatarBases& bases) {
  if (id.empty()) return std::nullopt;
  // Tested before the length, so an address that happens to be 32 characters long is not read as
  // raw id bytes.
  if (id.substr(0, 4) == "http") {
    // Only a web address names a picture: "httpfoo" or an address without a
    // host is no avatar.
    auto url = platform::URL::parse(id);
    if (!url || !url->isHTTP() || url->host().empty()) return std::nullopt;
    return url;
  }
  if (id.size() != 32) return std::nullopt;
  bool uploaded = false;
  // This decides between the two binary forms, so it must come before bytes 4 to 11 are read as
  // numbers: in an uploaded id they are just part of the file name.
  for (size_t i = 12; i < 32; ++i) uploaded = uploaded || id[i] != 0;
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
  const uint32_t a = bigEndian32(id, 4), b = bigEndian32(id, 8);
  if (b & 0x80000000u) {
    if (bases.customAvatarBase.empty()) return std::nullopt;
    std::vector<std::string> parts;
    // Folders run from the lowest three digits up, without zero padding, and the leading group is
    // left out: 1234567 gives 567/234. The comparison is strict, so 1000 has no folder while 1001
    // has the folder "1".
    for (uint32_t m = a; m > 1000; m /= 1000) parts.push_back(std::to_string(m % 1000));
    // The file name has both numbers in full, the top bit of B included, as in
    // 1234567.2147483653.jpg.
    parts.push_back(std::to_string(a) + "." + std::to_string(b) + ".jpg");
    return platform::URL::parse(joined(bases.customAvatarBase, parts));
  }
  // Bits 24 to 30 are dropped, so B = 16777216 (bit 24 alone) counts as picture 0 and has no
  // address.
  const uint32_t picture = b & 0xFFFFFFu;
  if (picture == 0 || bases.cdn.empty()) return std::nullopt;
  return platform::URL::parse(joined(bases.cdn, {bases.systemAvatarPath, std::to_string(picture) + ".jpg"}));
}

KWMediaManager::AvatarBases KWMediaManager::currentAvatarBases() const {
  AvatarBases bases;
  auto& hub = stream();
  bases.viewerUserID = hub.currentUserID();
  if (const auto& files = hub.manager<KWFileClientManager>()) bases.fileServer = files->currentServerAddr();
  auto login = hub.manager<KWLoginManager>();
  auto config = login ? login->serverConfig() : nullptr;
  // Without a configuration the viewer, and the file server if the file client named one, are
  // still filled in: uploaded avatars can then resolve while legacy ones give none.
  if (!config) return bases;
  if (bases.fileServer.empty()) {
    bases.fileServer = config->fileServer();
    while (!bases.fileServer.empty() && bases.fileServer.back() == '/') bases.fileServer.pop_back();
    // The path is added only to a known server. Added to an empty one, it would pass the emptiness
    // test in urlForAvatarIdWithBases and yield an address without a host.
    if (!bases.fileServer.empty()) bases.fileServer += KWFileClientManager::kServerPath;
  }
  bases.cdn = config->cdnBaseForRegion(hub.serverRegion());
  bases.systemAvatarPath = configString(*config, "oldAvatarSystemCDNPath");
  bases.customAvatarBase = configString(*config, "oldAvatarCustomURL");
  return bases;
}

std::optional<platform::URL> KWMediaManager::urlForAvatarId(std::string_view avatarId,
                                                            bool isThumbnail) const {
  return urlForAvatarIdWithBases(avatarId, isThumbnail, currentAvatarBases());
}

std::string KWMediaManager::CDNPathForCurrentRegionAndEnv() const {
  auto login = stream().manager<KWLoginManager>();
  auto config = login ? login->serverConfig() : nullptr;
  return config ? config->cdnBaseForRegion(stream().serverRegion()) : std::string();
}

std::shared_ptr<platform::ui::Image> KWMediaManager::avatarPlaceholder() const {
  return currentAppTheme()->avatar()->iconDefault();
}

}  // namespace tolvan
