/*
 * Serves the demo people's faces from one fixed table of uids and photo names. The same table
 * answers whether a person has a face, so a picture route exists for just the uids
 * demoAvatarFaceOf accepts.
 */
#include "devserver/DemoAvatarPictures.h"

#include <string>

#include "devserver/DemoPhotos.h"
#include "devserver/DevServer.h"
#include "devserver/HttpMessage.h"
#include "devserver/HttpRouter.h"

namespace devserver {

const std::vector<std::pair<std::uint64_t, const char*>>& demoAvatarFaces() {
  static const std::vector<std::pair<std::uint64_t, const char*>> faces{
      {10002, "YellowFlower"}, {10004, "GreenMeadow"}, {10005, "Aqua"}, {10007, "Dune"}};
  return faces;
}

bool demoAvatarFaceOf(std::uint64_t uid) {
  for (const auto& [face, photo] : demoAvatarFaces())
    if (face == uid) return true;
  return false;
}

void addDemoAvatarPictures(DevServer& server) {
  const auto& photos = DemoPhotos::shared();
  for (const auto& [uid, photo] : demoAvatarFaces()) {
    // Copied into the handler, which outlives this loop. The bytes are JPEG despite the .png
    // address; the content type tells the client.
    const std::string jpeg = photos.named(photo).avatar.jpeg;
    server.router().get("/" + std::to_string(uid) + ".png",
                        [jpeg](const HttpRequest&) { return HttpResponse::text(jpeg, 200, "image/jpeg"); });
  }
}

}  // namespace devserver
