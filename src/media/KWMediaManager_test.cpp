// Avatar ids to picture URLs, one row per form of id.
#include "media/KWMediaManager.h"

#include <gtest/gtest.h>

namespace tolvan {
namespace {

// A 32-byte legacy id with A at bytes 4-7 and B at bytes 8-11.
std::string legacy(uint32_t a, uint32_t b) {
  // Bytes 12 to 31 stay zero, which is what makes the id a legacy one rather than an uploaded
  // file.
  std::string id(32, '\0');
  for (int i = 0; i < 4; ++i) {
    // The shifts run 24, 16, 8, 0, so the highest byte comes first, and the cast keeps the low
    // eight bits of each.
    id[4 + i] = static_cast<char>(a >> (24 - 8 * i));
    id[8 + i] = static_cast<char>(b >> (24 - 8 * i));
  }
  return id;
}

// Works on the static function with fixed bases, so no client stream, login or configuration is
// needed. The CDN and custom bases end in a slash on purpose of the join: the expected addresses
// have a single one there.
TEST(KWMediaManagerAvatars, EachFormOfIdHasItsAddress) {
  KWMediaManager::AvatarBases bases;
  bases.fileServer = "https://files.test/fileserver";
  bases.cdn = "http://cdn.test/";
  bases.systemAvatarPath = "mox/resource/avatar/";
  bases.customAvatarBase = "https://avatar.test/avatar/user/";
  bases.viewerUserID = 42;
  std::string uploaded(32, '\0');
  // A first byte above 0x7f checks that the hex digits come from unsigned values.
  uploaded[0] = '\xab';
  // Byte 31 is the last one that can mark an upload, so a scan that stopped early would take this
  // id for a legacy one.
  uploaded[31] = '\x01';
  // Two digits for each of the 32 bytes: 2 + 60 + 2 = 64 characters.
  const std::string hex = "ab" + std::string(60, '0') + "01";
  struct Case {
    std::string id;
    bool thumbnail;
    std::optional<std::string> url;
  } cases[] = {
      {"", true, std::nullopt},
      {"https://pics.test/me.png", true, "https://pics.test/me.png"},
      {uploaded, true, "https://files.test/fileserver/download/" + hex + "_tn?user_id=42"},
      {uploaded, false, "https://files.test/fileserver/download/" + hex + "?user_id=42"},
      {legacy(1234567, 2147483653u), true, "https://avatar.test/avatar/user/567/234/1234567.2147483653.jpg"},
      {legacy(1000, 2147483648u), true, "https://avatar.test/avatar/user/1000.2147483648.jpg"},
      {legacy(1001, 2147483648u), true, "https://avatar.test/avatar/user/1/1001.2147483648.jpg"},
      {legacy(5000, 2147483648u), true, "https://avatar.test/avatar/user/0/5000.2147483648.jpg"},
      {legacy(7, 18), true, "http://cdn.test/mox/resource/avatar/18.jpg"},
      {legacy(7, 16777216), true, std::nullopt},             // system picture 0
      {std::string(5, '\0'), true, std::nullopt},            // too short to read
      {std::string(12, '\0') + "\x01", true, std::nullopt},  // not 32 bytes
      {"httpfoo", true, std::nullopt},                       // no web address
      {"http://", true, std::nullopt},                       // no host
      {"https:/x.png", true, std::nullopt},
      {"ftp://pics.test/a.png", true, std::nullopt},  // does not begin with "http"
  };
  for (const auto& c : cases) {
    auto url = KWMediaManager::urlForAvatarIdWithBases(c.id, c.thumbnail, bases);
    // Comparing optionals lets one check cover both outcomes: a URL where none is expected fails
    // just as a wrong address does. The message shows the expected address because the ids hold
    // raw zero bytes.
    EXPECT_EQ(url ? std::optional<std::string>(url->absoluteString()) : std::nullopt, c.url)
        << c.url.value_or("none");
  }
}

}  // namespace
}  // namespace tolvan
