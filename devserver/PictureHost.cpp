/*
 * Serves fixed test pictures and legacy avatars over HTTP, and builds the ids and paths that name
 * those avatars. install() adds the routes; their handlers keep no state and work from the request
 * path and the demo photographs. The custom avatar route rebuilds the path with customAvatarPath()
 * and compares, so that function decides which folders are accepted. addDemoLegacyAvatars() writes
 * ids from the same builders into the user directory.
 */
#include "devserver/PictureHost.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "devserver/DemoPhotos.h"
#include "devserver/DevServer.h"
#include "devserver/HttpMessage.h"
#include "devserver/HttpRouter.h"
#include "devserver/UserDirectory.h"

namespace devserver {
namespace {

HttpResponse jpeg(std::string body) {
  HttpResponse r = HttpResponse::text(std::move(body));
  r.headers.set("Content-Type", "image/jpeg");
  return r;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Writes v to id[at] through id[at + 3], top byte first: 0x80000002 becomes 80 00 00 02. The
// string must already reach that far, since nothing is appended.
void putBigEndian(std::string& id, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) id[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

}  // namespace

std::string PictureHost::systemAvatarID(std::uint32_t number) {
  std::string id(32, '\0');
  // The mask keeps byte 8 zero, so number 7 changes byte 11 alone and never sets the top bit that
  // a custom avatar's B carries there.
  putBigEndian(id, 8, number & 0xFFFFFFu);
  return id;
}

std::string PictureHost::customAvatarID(std::uint32_t a, std::uint32_t b) {
  std::string id(32, '\0');
  putBigEndian(id, 4, a);
  putBigEndian(id, 8, b);
  return id;
}

std::string PictureHost::customAvatarPath(std::uint32_t a, std::uint32_t b) {
  std::string path = kCustomAvatarPrefix;
  // Lowest thousands come first: 1234567 gives "567/234/", and 10006 gives "6/". An a of 1000 or
  // less gets no folder.
  for (std::uint32_t m = a; m > 1000; m /= 1000) path += std::to_string(m % 1000) + "/";
  return path + std::to_string(a) + "." + std::to_string(b) + ".jpg";
}

void PictureHost::install(DevServer& server) {
  auto& router = server.router();
  router.get("/pictures/photo.jpg",
             [](const HttpRequest&) { return jpeg(DemoPhotos::shared().named("LadyBird").picture.jpeg); });
  router.get("/pictures/large.jpg", [](const HttpRequest&) {
    auto bytes = readFile(DemoPhotos::folder() / "Blinds.jpg");
    return bytes.empty() ? HttpResponse::text("no large photograph", 404) : jpeg(std::move(bytes));
  });
  router.get("/pictures/page.html", [](const HttpRequest&) {
    return HttpResponse::text("<html><body>Not a picture</body></html>", 200, "text/html; charset=utf-8");
  });
  router.get("/pictures/missing.html", [](const HttpRequest&) {
    return HttpResponse::text("<html><body>Not found</body></html>", 404, "text/html; charset=utf-8");
  });
  router.get("/pictures/oversized.jpg", [](const HttpRequest&) {
    auto body = DemoPhotos::shared().at(0).picture.jpeg;
    body.resize(kOversizedBytes, '\0');
    return jpeg(std::move(body));
  });
  router.get("/mox/resource/avatar/*", [](const HttpRequest& request) {
    // "<n>.jpg" with n from 1 to 64: the photographs counted round.
    const std::string name = request.path.substr(request.path.rfind('/') + 1);
    std::size_t used = 0;
    unsigned long n = 0;
    try {
      n = std::stoul(name, &used);
    } catch (...) {
      return HttpResponse::text("no such avatar", 404);
    }
    // stoul stops at the first non-digit, so for "7.jpg" used is 1 and the rest must be exactly
    // ".jpg". Names with no number, or one too large, throw and end in the 404 above.
    if (name.substr(used) != ".jpg" || n < 1 || n > 64) return HttpResponse::text("no such avatar", 404);
    return jpeg(DemoPhotos::shared().at(n).avatar.jpeg);
  });
  router.get(std::string(kCustomAvatarPrefix) + "*", [](const HttpRequest& request) {
    // ".../<A>.<B>.jpg" under the folders of A.
    const std::string name = request.path.substr(request.path.rfind('/') + 1);
    unsigned long long a = 0, b = 0;
    char tail[8] = {};
    // The range checks come before the casts, which would otherwise cut large numbers down to 32
    // bits. "%4s" reads one character more than "jpg", so "jpgx" fails. Comparing the rebuilt path
    // also turns away wrong folders and leading zeros.
    if (std::sscanf(name.c_str(), "%llu.%llu.%4s", &a, &b, tail) != 3 || std::string(tail) != "jpg" ||
        a > 0xFFFFFFFFull || b > 0xFFFFFFFFull || !(b & 0x80000000ull) ||
        customAvatarPath(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)) != request.path)
      return HttpResponse::text("no such avatar", 404);
    return jpeg(DemoPhotos::shared().at(a).avatar.jpeg);
  });
}

void addDemoLegacyAvatars(UserDirectory& directory) {
  const std::uint32_t customA = 10006, customB = 0x80000002u;
  const std::vector<std::pair<std::uint64_t, std::string>> forms{
      {10003, PictureHost::systemAvatarID(7)}, {10006, PictureHost::customAvatarID(customA, customB)}};
  for (const auto& [uid, id] : forms) {
    auto user = directory.user(uid);
    if (!user) continue;
    user->avatarID = id;
    // The version goes up with the changed avatar, and setUser() then stores the edited record;
    // users not in the directory are skipped.
    ++user->basicVersion;
    directory.setUser(std::move(*user));
  }
}

}  // namespace devserver
